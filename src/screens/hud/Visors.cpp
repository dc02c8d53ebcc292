/*
 * Counts a label to a new value while pooled sprites fly one after another between the icon and an
 * anchor. Animate sets the target and direction, Fly spaces the launches, and Launch carries one
 * sprite across; the derived visors supply the sprite and the timing.
 */
#include "screens/hud/Visors.h"

#include "base/Numbers.h"
#include "table/Factory.h"

namespace Pipstone {

void CounterVisor::SetCount(int count)
{
    m_Count = count;
    m_Label->SetText(std::to_string(count));
}

void CounterVisor::Halt(int count)
{
    m_Launches.CancelAll();
    // The running count must stop before SetCount, or it would write over the new text.
    m_Label->StopCounting();
    SetCount(count);
}

Task<> CounterVisor::Animate(Direction direction, int amount, Milliseconds delay, Ref<SceneObject> anchor,
                             std::function<void()> onFinish)
{
    const bool isGain = direction == Direction::Gain;
    // The result never falls below 0: spending 5 from 3 counts down to 0, and a visor that sizes
    // its flight by the change sends 3 sprites.
    const int to = std::max(isGain ? SaturatingAdd(m_Count, amount) : SaturatingSubtract(m_Count, amount), 0);
    m_Label->AnimateIntText(m_Count, to, "", "", delay);
    if (anchor) {
        const Vec2 icon = m_Icon->CanvasPosition();
        const Vec2 other = anchor->CanvasPosition();
        co_await Fly(SpriteCount(to - m_Count), delay, isGain ? other : icon, isGain ? icon : other);
    }
    if (KeepsResult()) {
        m_Count = to;
    }
    if (onFinish) {
        if (!anchor) {
            co_await Delay(delay);
        }
        onFinish();
    }
}

Task<> CounterVisor::Fly(int sprites, Milliseconds delay, Vec2 from, Vec2 to)
{
    // A delay of 1200 ms gives steps of 200 ms. Five launches and a last wait of one step then
    // fill the delay exactly.
    const Milliseconds interval = (delay > 0ms ? delay : 1500ms) / (MaxSprites + 1);
    for (int sprite = 0; sprite < sprites; ++sprite) {
        co_await Delay(interval);
        // Not awaited, so that sprites overlap in the air; the scope lets Halt cancel them all.
        m_Launches.Run(Launch(from, to));
    }
    co_await Delay(WaitAfterLastLaunch(interval));
}

Task<> CounterVisor::Launch(Vec2 from, Vec2 to)
{
    const OnLoan sprite(TakeSprite());
    sprite.Item->Appear(m_AnimationRoot, from);
    co_await Tween::MoveOnCanvas(sprite.Item->Object(), to, 1s);
    AudioManager::PlayClip(LandingSound());
}

Ref<FlyingObject> CoinsVisor::TakeSprite() const
{
    return Factory::GetCoin();
}

Ref<FlyingObject> WandVisor::TakeSprite() const
{
    return Factory::GetWand();
}

} // namespace Pipstone
