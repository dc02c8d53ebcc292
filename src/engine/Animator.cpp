/*
 * Drives a QML template from game code, by setting its properties, calling its functions and
 * running its named animations. TimelinePlayer::Play stops the previous timeline, restarts the new
 * one and leaves a task to wait for its end. That task calls Finish, which completes the
 * animation, clears the state through Stop and then runs the callback.
 */
#include "engine/Animator.h"

#include "engine/FrameLoop.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/Stage.h"

#include <QQmlListReference>
#include <QQuickItem>

#include <algorithm>
#include <cctype>

namespace Pipstone {
namespace {

std::string FieldOf(std::string_view parameter)
{
    std::string field(parameter);
    // An empty name throws here. The inner cast is needed because tolower is undefined for
    // negative char values.
    field.at(0) = static_cast<char>(std::tolower(static_cast<unsigned char>(field.at(0))));
    return field;
}

/// A timeline's length in milliseconds, where it is fixed before it plays.
std::optional<int> LengthOf(QObject& animation)
{
    // Smoothed and spring animations derive from the property animation, so they must be ruled out
    // before the check below would trust their duration.
    if (animation.property("loops").toInt() != 1 || animation.inherits("QQuickSmoothedAnimation") ||
        animation.inherits("QQuickSpringAnimation")) {
        return std::nullopt;
    }
    const bool isParallel = animation.inherits("QQuickParallelAnimation");
    if (isParallel || animation.inherits("QQuickSequentialAnimation")) {
        const QQmlListReference parts(&animation, "animations");
        int length = 0;
        for (qsizetype index = 0; index < parts.count(); ++index) {
            const std::optional<int> part = LengthOf(*parts.at(index));
            // One part of unknown length makes the whole unknown.
            if (!part) {
                return std::nullopt;
            }
            // Parts of 200 and 300 ms last 300 ms in parallel and 500 ms in sequence.
            length = isParallel ? std::max(length, *part) : length + *part;
        }
        return length;
    }
    if (animation.inherits("QQuickPropertyAnimation") || animation.inherits("QQuickPauseAnimation")) {
        return animation.property("duration").toInt();
    }
    if (animation.inherits("QQuickScriptAction") || animation.inherits("QQuickPropertyAction")) {
        return 0;
    }
    return std::nullopt;
}

/// Qt counts an animation that starts between two of its steps from the last step, unless that step lies too far back,
/// when it steps once more as the animation joins.
std::int64_t StartOfTimelinePlayedNow()
{
    constexpr std::int64_t LongestBackdating = 50;
    const Stage& stage = Stage::Get();
    const std::int64_t now = stage.AnimationTime();
    // With the last step at 1000, a start at 1016 counts from 1000, and one at 1080 counts from
    // 1080.
    return now - stage.LastAnimationStep() > LongestBackdating ? now : stage.LastAnimationStep();
}

} // namespace

void Animator::SetBool(std::string_view parameter, bool value)
{
    Object()->SetField(FieldOf(parameter), value);
}

void Animator::SetInteger(std::string_view parameter, int value)
{
    Object()->SetField(FieldOf(parameter), value);
}

void Animator::SetFloat(std::string_view parameter, float value)
{
    Object()->SetField(FieldOf(parameter), value);
}

void Animator::SetTrigger(std::string_view parameter)
{
    Object()->Invoke(FieldOf(parameter));
}

bool TimelinePlayer::Has(std::string_view timeline) const
{
    return FindTimeline(timeline) != nullptr;
}

void TimelinePlayer::Play(std::string_view timeline, std::function<void()> onFinished, Ending ending)
{
    // Must come before the new name and callback are set, because it clears both.
    Stop();
    m_Playing = timeline;
    m_OnFinished = std::move(onFinished);
    if (QObject* animation = FindTimeline(timeline)) {
        const std::optional<int> length = ending == Ending::WithItsLastFrame ? LengthOf(*animation) : std::nullopt;
        if (length) {
            m_EndsAt = StartOfTimelinePlayedNow() + *length;
        }
        QMetaObject::invokeMethod(animation, "restart");
        m_Watch = Run(AwaitEnd());
    } else {
        Finish();
    }
}

void TimelinePlayer::Finish()
{
    // Qt ignores this call for an animation that has already run out, so a natural end can pass
    // through here too.
    if (QObject* animation = FindTimeline(m_Playing)) {
        QMetaObject::invokeMethod(animation, "complete");
    }
    // Taken out before Stop, which would drop it. It runs last because it may call Play, and a
    // Stop after that would end the new timeline.
    const auto onFinished = std::exchange(m_OnFinished, nullptr);
    Stop();
    if (onFinished) {
        onFinished();
    }
}

void TimelinePlayer::Stop()
{
    // Leaves the properties where they stand, unlike Finish. A repeated call finds an empty name
    // and no animation.
    if (QObject* animation = FindTimeline(std::exchange(m_Playing, {}))) {
        QMetaObject::invokeMethod(animation, "stop");
    }
    m_Watch.Cancel();
    m_OnFinished = nullptr;
    m_EndsAt.reset();
}

QObject* TimelinePlayer::FindTimeline(std::string_view timeline) const
{
    if (timeline.empty()) {
        return nullptr;
    }
    for (QObject* candidate : Object()->Item().findChildren<QObject*>(ToQt(timeline))) {
        // Other objects may share the name, so the first one that is an animation is taken.
        if (candidate->inherits("QQuickAbstractAnimation")) {
            return candidate;
        }
    }
    return nullptr;
}

Task<> TimelinePlayer::AwaitEnd()
{
    // Watching from a task keeps game code out of Qt's own animation tick.
    const QPointer<QObject> animation = FindTimeline(m_Playing);
    // The pointer turns null if the animation is destroyed, which ends the wait, so the callback
    // still runs.
    co_await FrameWait{[&] { return !animation || !animation->property("running").toBool() || DrawsItsLastStepNow(); }};
    // Stays the last statement: it cancels this very task, and its callback may already have
    // started another.
    Finish();
}

bool TimelinePlayer::DrawsItsLastStepNow() const
{
    // Without an end time this is false, and the wait relies on the running property alone. With
    // an end at 1300, a frame at 1312 qualifies.
    return m_EndsAt && FrameLoop::MovesAnimations() && Stage::Get().AnimationTime() >= *m_EndsAt;
}

} // namespace Pipstone
