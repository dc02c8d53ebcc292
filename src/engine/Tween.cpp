/*
 * Computes eased motion and plays trees of tweens. A tween may have a motion of its own, which
 * starts at time 0 of its pass, and children placed at offsets in that pass. Play seeks a copy
 * once a frame; Seek turns the time into a pass and a time within it, and ShowPass moves the
 * tween's own motion and then seeks the children, which repeat the same steps. Set up a child's
 * loops and contents before adding it, because its duration is read at that moment.
 */
#include "engine/Tween.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace Pipstone {
namespace {

// Four parabolas that meet at the value 1, where the bounces hit. With x = 2.75t each is (x -
// centre)² + top, so `top` is the lowest point of its arc: t = 0.5 gives x = 1.375 and 0.0156 +
// 0.75 = 0.766.
float Bounce(float t)
{
    constexpr float Width = 2.75F;
    const auto arc = [t](float centre, float top) {
        return (Width * Width * (t - (centre / Width)) * (t - (centre / Width))) + top;
    };
    if (t < 2 / Width) {
        return t < 1 / Width ? arc(0, 0) : arc(1.5F, 0.75F);
    }
    return t < 2.5F / Width ? arc(2.25F, 0.9375F) : arc(2.625F, 0.984375F);
}

// Dips below 0 before it rises to 1: t = 0.5 gives 0.25 * (1.351 - 1.702), about -0.088. OutBack
// mirrors this and so goes past 1, which setters must expect.
float Back(float t)
{
    constexpr float Overshoot = 1.70158F;
    return t * t * (((Overshoot + 1) * t) - Overshoot);
}

float InOut(float t, float power)
{
    return t < 0.5F ? std::pow(2 * t, power) / 2 : 1 - (std::pow(2 - (2 * t), power) / 2);
}

} // namespace

float Eased(Ease ease, float progress)
{
    const float left = 1 - progress;
    switch (ease) {
    case Ease::Linear:
        break;
    case Ease::InQuad:
        return progress * progress;
    case Ease::OutQuad:
        return 1 - (left * left);
    case Ease::InOutQuad:
        return InOut(progress, 2);
    case Ease::OutCubic:
        return 1 - (left * left * left);
    case Ease::InOutCubic:
        return InOut(progress, 3);
    case Ease::OutQuart:
        return 1 - (left * left * left * left);
    case Ease::InOutSine:
        return (1 - std::cos(std::numbers::pi_v<float> * progress)) / 2;
    case Ease::InBack:
        return Back(progress);
    case Ease::OutBack:
        return 1 - Back(left);
    case Ease::OutBounce:
        return Bounce(progress);
    }
    return progress;
}

// A negative duration counts as zero. The pass length grows as children are added, while the
// motion length stays.
Tween::Tween(Seconds duration, MotionFactory begin)
    : m_Begin(std::move(begin)), m_MotionLength(std::max(duration, Seconds())), m_PassLength(m_MotionLength)
{}

// The start value is read when the factory runs, not when the tween is built. The target is
// checked again at every step, so a motion whose target has gone does nothing.
template <class Value, class Getter, class Setter>
Tween Tween::Toward(Ref<SceneObject> target, Value end, Seconds duration, Getter get, Setter set)
{
    return {duration, [=](bool relative) -> Motion {
                const Value from = target ? std::invoke(get, *target) : Value();
                const Value to = relative ? from + end : end;
                return [=](float progress) {
                    if (target) {
                        std::invoke(set, *target, (from * (1 - progress)) + (to * progress));
                    }
                };
            }};
}

// A relative `to` is added to `from`: from 2 to 3 ends at 5.
Tween Tween::To(float from, float to, Seconds duration, std::function<void(float)> set)
{
    return {duration, [=](bool relative) -> Motion {
                return [=](float progress) { set(std::lerp(from, relative ? from + to : to, progress)); };
            }};
}

Tween Tween::Move(Ref<SceneObject> target, Vec2 position, Seconds duration)
{
    return Toward(target, position, duration, &SceneObject::Position, &SceneObject::SetPosition);
}

Tween Tween::MoveOnCanvas(Ref<SceneObject> target, Vec2 canvasPosition, Seconds duration)
{
    return Toward(target, canvasPosition, duration, &SceneObject::CanvasPosition, &SceneObject::SetCanvasPosition);
}

Tween Tween::Resize(Ref<SceneObject> target, Vec2 size, Seconds duration)
{
    return Toward(target, size, duration, &SceneObject::Size, &SceneObject::SetSize);
}

Tween Tween::Scale(Ref<SceneObject> target, float scale, Seconds duration)
{
    return Toward(target, scale, duration, &SceneObject::Scale, &SceneObject::SetScale);
}

Tween Tween::Rotate(Ref<SceneObject> target, float degrees, Seconds duration)
{
    return Toward(target, degrees, duration, &SceneObject::Rotation, &SceneObject::SetRotation);
}

Tween Tween::Fade(Ref<SceneObject> target, float opacity, Seconds duration)
{
    return Toward(target, opacity, duration, &SceneObject::Opacity, &SceneObject::SetOpacity);
}

Tween Tween::Field(Ref<SceneObject> target, std::string name, float value, Seconds duration)
{
    return Toward(
        target, value, duration, [name](SceneObject& object) { return object.Field<float>(name); },
        [name](SceneObject& object, float number) { object.SetField(name, number); });
}

// Without a motion factory only the length counts, which holds back what is appended.
Tween Tween::Interval(Seconds duration)
{
    return {duration, nullptr};
}

// An empty tween lasts zero seconds, so its first Seek already completes it and runs the action.
Tween Tween::Callback(std::function<void()> action)
{
    return Tween().OnComplete(std::move(action));
}

Tween& Tween::SetEase(Ease ease)
{
    m_Ease = ease;
    return *this;
}

Tween& Tween::SetRelative()
{
    m_Relative = true;
    return *this;
}

// Any negative count means for ever, and 0 plays once like 1.
Tween& Tween::SetLoops(int loops, LoopType type)
{
    m_Loops = loops < 0 ? Forever : std::max(loops, 1);
    m_LoopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action)
{
    m_OnComplete = std::move(action);
    return *this;
}

Tween& Tween::Append(Tween next)
{
    return Insert(m_PassLength, std::move(next));
}

// With no children yet, the other tween starts at 0, together with this tween's own motion.
Tween& Tween::Join(Tween other)
{
    return Insert(m_Children.empty() ? Seconds() : m_Children.back().m_StartInParent, std::move(other));
}

// Children are kept in the order they were added, not by start time; Join and ShowPass depend on
// that order.
Tween& Tween::Insert(Seconds at, Tween other)
{
    other.m_StartInParent = at;
    m_PassLength = std::max(m_PassLength, at + other.Duration());
    m_Children.push_back(std::move(other));
    return *this;
}

Seconds Tween::Duration() const
{
    return m_Loops == Forever ? Seconds(std::numeric_limits<double>::infinity()) : m_PassLength * m_Loops;
}

void Tween::Seek(Seconds time)
{
    // Frame times add up to slightly less than the round durations that callers ask for.
    time = time + 1us >= Duration() ? Duration() : std::max(time, Seconds());
    // An unchanged time does nothing, so the completion action does not run again while the tween
    // rests at its end. An empty m_Time equals no time, so the first Seek always gets through.
    if (m_Time == time) {
        return;
    }
    m_Time = time;

    const bool loops = m_Loops != 1 && m_PassLength > 0s && std::isfinite(m_PassLength.count());
    // The end of a pass belongs to that pass, not to the next one's start: with passes of 1s, 2s
    // falls in pass 1 and 2.5s in pass 2.
    const double pass = loops ? std::max(std::ceil(time / m_PassLength) - 1, 0.0) : 0;
    // A frame may step over the end of a pass. Showing that end first lets children that were
    // still due finish before the restart rewinds them. It happens once, even if several passes
    // were skipped.
    if (pass > std::exchange(m_Pass, pass) && m_LoopType == LoopType::Restart) {
        ShowPass(m_PassLength);
    }
    const Seconds inPass = loops ? time - (m_PassLength * pass) : time;
    // Odd passes run backwards: with passes of 1s, 1.25s shows the state at 0.75s.
    const bool backwards = m_LoopType == LoopType::Yoyo && std::fmod(pass, 2) != 0;
    ShowPass(backwards ? m_PassLength - inPass : inPass);

    if (time == Duration() && m_OnComplete) {
        m_OnComplete();
    }
}

void Tween::ShowPass(Seconds time)
{
    const bool rewinds = time < std::exchange(m_PassTime, time);
    // Going back, later tweens are undone first so that earlier ones have the last word.
    for (std::size_t index = m_Children.size(); rewinds && index-- > 0;) {
        Tween& child = m_Children[index];
        if (child.m_Time && time < child.m_StartInParent) {
            if (child.Duration() > 0s) {
                child.Seek(0s);
            }
            // Forgetting the time makes the child start anew when its turn comes again, so that a
            // callback runs in each restarted pass.
            child.m_Time.reset();
        }
    }
    // Made once and then kept, so later passes begin from the same start value as the first.
    if (m_Begin && !m_Motion) {
        m_Motion = m_Begin(m_Relative);
    }
    const bool moving = time < m_MotionLength;
    // The end value is exactly 1, whatever the ease, and is set only once. Set again each frame,
    // it would overwrite children that have since changed the same property.
    if (m_Motion && (moving || !m_MotionDone)) {
        m_Motion(moving ? Eased(m_Ease, static_cast<float>(time / m_MotionLength)) : 1);
    }
    m_MotionDone = !moving;
    for (Tween& child : m_Children) {
        if (time >= child.m_StartInParent) {
            // Times past the child's end are clamped by its Seek, so a long frame still completes
            // it.
            child.Seek(time - child.m_StartInParent);
        }
    }
}

Task<> Tween::operator co_await() const
{
    return Play(*this);
}

Task<> Tween::Play(Tween tween)
{
    const Seconds start = Clock::GameTime();
    // A tween that loops for ever has an infinite duration, which no finite time equals, so only
    // ending the task stops it.
    while (tween.m_Time != tween.Duration()) {
        co_await NextFrame();
        tween.Seek(Clock::GameTime() - start);
    }
}

} // namespace Pipstone
