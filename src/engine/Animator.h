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
    bool Has(std::string_view timeline) const;

    /// Replaces the running timeline, whose `onFinished` is dropped. A missing timeline finishes at once.
    void Play(std::string_view timeline, std::function<void()> onFinished = {});
    /// Jumps to the end of the running timeline, and reports it finished.
    void Finish();
    void Stop();

private:
    QObject* FindTimeline(std::string_view timeline) const;
    Task<> AwaitEnd();

    std::string m_Playing;
    std::function<void()> m_OnFinished;
    TaskHandle m_Watch;
};

} // namespace Pipstone
