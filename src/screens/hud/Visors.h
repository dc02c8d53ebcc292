#pragma once

#include "framework/widgets/MultiLabel.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

class FlyingObject;

/// A number that counts to a new value while sprites fly between its icon and some other object. It only shows: the
/// balance itself is the profile's.
class CounterVisor : public Component {
public:
    enum class Direction { Gain, Spend };

    void SetCount(int count);

    /// Without an anchor nothing flies, and it ends with the count.
    Task<> Animate(Direction direction, int amount, Milliseconds delay, Ref<SceneObject> anchor,
                   std::function<void()> onFinish);
    /// Takes back whatever is flying, and shows the count at once.
    void Halt(int count);

protected:
    static constexpr int MaxSprites = 5;

    virtual Ref<FlyingObject> TakeSprite() const = 0;
    virtual AudioType LandingSound() const = 0;
    virtual int SpriteCount(int change) const = 0;
    virtual Milliseconds WaitAfterLastLaunch(Milliseconds interval) const = 0;
    /// Whether the next animation starts where the last one ended, rather than at the last `SetCount`.
    virtual bool KeepsResult() const = 0;

private:
    Task<> Fly(int sprites, Milliseconds delay, Vec2 from, Vec2 to);
    Task<> Launch(Vec2 from, Vec2 to);

    Ref<MultiLabel> m_Label = Bind<MultiLabel>("CountLabel");
    Ref<SceneObject> m_Icon = Bind("Icon");
    Ref<SceneObject> m_AnimationRoot = Bind("AnimationRoot");
    int m_Count = 0;
    /// The sprites in the air.
    TaskScope m_Launches;
};

/// The coin counter.
class CoinsVisor final : public CounterVisor {
    Ref<FlyingObject> TakeSprite() const override;
    AudioType LandingSound() const override { return AudioType::Coins; }
    int SpriteCount(int /*change*/) const override { return MaxSprites; }
    Milliseconds WaitAfterLastLaunch(Milliseconds interval) const override { return interval; }
    bool KeepsResult() const override { return false; }
};

/// The counter of reveal uses.
class WandVisor final : public CounterVisor {
    Ref<FlyingObject> TakeSprite() const override;
    AudioType LandingSound() const override { return AudioType::WandReceived; }
    int SpriteCount(int change) const override { return std::min(std::abs(change), MaxSprites); }
    Milliseconds WaitAfterLastLaunch(Milliseconds /*interval*/) const override { return 1s; }
    bool KeepsResult() const override { return true; }
};

} // namespace Pipstone
