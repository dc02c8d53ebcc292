#pragma once

#include "engine/Component.h"

class QObject;

namespace Pipstone {

/// Sets the parameters that drive a template's states. The parameter "IsUp" is the template's property `isUp`, and a
/// trigger is a function or a signal of the template.
class Animator : public Component {
public:
    void SetBool(std::string_view parameter, bool value);
    void SetInteger(std::string_view parameter, int value);
    void SetFloat(std::string_view parameter, float value);
    void SetTrigger(std::string_view parameter);
};

/// Plays a template's timelines, which are its named animations, one at a time.
class TimelinePlayer : public Component {
public:
    /// When `onFinished` runs. After the frame that draws the timeline's end, by default. With that frame, before its
    /// animations move, so that whatever `onFinished` starts takes its first step in that same frame and nothing
    /// stands still in between. That needs a timeline whose length is known before it plays (no loops, no spring
    /// or smoothed steps); any other ends by default.
    enum class Ending { AfterItsLastFrame, WithItsLastFrame };

    bool Has(std::string_view timeline) const;

    /// Replaces the running timeline, whose `onFinished` is dropped. A missing timeline finishes at once.
    void Play(std::string_view timeline, std::function<void()> onFinished = {},
              Ending ending = Ending::AfterItsLastFrame);
    /// Jumps to the end of the running timeline, and reports it finished.
    void Finish();
    void Stop();

private:
    QObject* FindTimeline(std::string_view timeline) const;
    Task<> AwaitEnd();
    bool DrawsItsLastStepNow() const;

    std::string m_Playing;
    std::function<void()> m_OnFinished;
    /// When the running timeline reaches its end, in the animations' milliseconds, if it is to end with that frame.
    std::optional<std::int64_t> m_EndsAt;
    TaskHandle m_Watch;
};

} // namespace Pipstone
