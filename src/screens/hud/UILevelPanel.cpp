/*
 * Plays a gain of experience as a bar that fills over several frames, with waves of stars launched
 * alongside it. Process queues overlapping gains, AnimateBar splits a gain at the levels it
 * crosses, and FillTo moves the bar and launches the waves that fall due. m_CurrentExp is the
 * value on show, and each gain starts from it.
 */
#include "screens/hud/UILevelPanel.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "shell/audio/AudioManager.h"
#include "table/Factory.h"

namespace Pipstone {
namespace {

constexpr Seconds AnimationDuration = 1s;
constexpr int StarWaves = 5;
constexpr Seconds StarStep = AnimationDuration / StarWaves;

} // namespace

PIPSTONE_COMPONENT(UILevelPanel);

void UILevelPanel::ShowBalance()
{
    ShowExperience(Player::Experience());
    m_LevelLabel->SetText(std::to_string(Player::Level()));
}

void UILevelPanel::ShowExperience(double experience)
{
    // FillTo passes fractions: the bar uses them for smooth movement, while the label and the
    // stored value drop them.
    m_CurrentExp = static_cast<int>(experience);
    m_ExpBarAnimator->SetFloat("Blend", LevelManager::GetProgressForExp(experience));
    LevelManager::SetLabelXP(*m_ExpLabel, m_CurrentExp);
}

Task<> UILevelPanel::Process(OnExpGained request)
{
    // The flag, not the order of calls, keeps two gains from moving the bar at once.
    co_await WaitUntil([this] { return !m_IsAnimating; });
    m_IsAnimating = true;
    try {
        // The target is worked out after the wait, so it builds on what the previous gain left on
        // show. A negative gain counts as 0, and a sum too large for an int stops at the limit.
        co_await AnimateBar(SaturatingAdd(m_CurrentExp, std::max(request.Xp, 0)), request.Sources);
    } catch (const std::exception& error) {
        // Whoever waits for the end must still hear of it.
        Log::Exception(error);
    }
    co_await Delay(250ms);
    m_IsAnimating = false;
    if (request.OnComplete) {
        request.OnComplete();
    }
    if (request.AutoClose) {
        RequestClose();
    }
}

Task<> UILevelPanel::AnimateBar(int endExp, std::vector<Ref<SceneObject>> sources)
{
    co_await Delay(500ms);
    const int firstLevel = LevelManager::GetLevelFromExp(m_CurrentExp);
    const int lastLevel = LevelManager::GetLevelFromExp(endExp);
    Stars stars{.Sources = std::move(sources)};
    if (lastLevel == firstLevel) {
        co_await FillTo(endExp, AnimationDuration, &stars);
        co_await Delay(1500ms);
        co_return;
    }
    // The levels share two seconds: going from 3 to 5 gives two segments of one second, the first
    // to the experience for level 4 and the second straight to endExp.
    const Seconds segment = (AnimationDuration + 1s) / (lastLevel - firstLevel);
    for (int level = firstLevel + 1; level <= lastLevel; ++level) {
        co_await FillTo(level == lastLevel ? endExp : LevelManager::GetExpForLevel(level), segment, &stars);
        m_LevelLabel->SetText(std::to_string(level));
        // A pulse still running is left alone, since two would fight over the label's scale.
        if (!m_Pulse.IsRunning()) {
            m_Pulse = Run(Pulse());
        }
    }
}

// The caller passes the same Stars to each segment, so the waves are counted over the whole gain
// and not started afresh at each level.
Task<> UILevelPanel::FillTo(int target, Seconds duration, Stars* stars)
{
    // Kept apart because ShowExperience overwrites m_CurrentExp on each frame.
    const double start = m_CurrentExp;
    for (Seconds elapsed{}; elapsed < duration;) {
        // The cap makes the last step land exactly on the target, however long the frame.
        elapsed = std::min(elapsed + Clock::DeltaTime(), duration);
        stars->Elapsed += Clock::DeltaTime();
        ShowExperience(std::lerp(start, target, elapsed / duration));
        co_await NextFrame();
        LaunchDueWave(*stars);
    }
}

void UILevelPanel::LaunchDueWave(Stars& stars)
{
    // Waves fall due at 0, 0.2, 0.4, 0.6 and 0.8 seconds. One call launches at most one, so after
    // a long frame the late waves follow on successive frames.
    if (stars.Waves >= StarWaves || stars.Elapsed < StarStep * stars.Waves) {
        return;
    }
    ++stars.Waves;
    for (const Ref<SceneObject>& source : stars.Sources) {
        if (source) {
            Run(AnimateStar(source->CanvasPosition(), m_StarRoot->CanvasPosition()));
        }
    }
}

Task<> UILevelPanel::AnimateStar(Vec2 from, Vec2 to)
{
    const Ref<FlyingObject> star = Factory::GetStar();
    star->Appear(m_AnimationRoot, from);

    // The bend strays from the midpoint by up to a tenth of the distance on each axis: 50 for a
    // flight of 500.
    const float scatter = (to - from).Length() / 10;
    const Vec2 bend = ((from + to) / 2) + Vec2{Random::Range(-scatter, scatter), Random::Range(-scatter, scatter)};
    // The curve with this control point passes through the bend halfway.
    const Vec2 control = (bend * 2) - ((from + to) / 2);
    co_await Tween::To(0, 1, 2 * StarStep, [&](float done) {
        const float left = 1 - done;
        star->Object()->SetCanvasPosition((from * left * left) + (control * 2 * left * done) + (to * done * done));
    });
    Factory::Recycle(star);
    AudioManager::PlayClip(AudioType::StarXp);
}

Task<> UILevelPanel::Pulse()
{
    co_await Tween::Scale(m_LevelLabel->Object(), 1.5F, 0.2s).SetEase(Ease::Linear);
    co_await Tween::Scale(m_LevelLabel->Object(), 1, 0.1s);
}

} // namespace Pipstone
