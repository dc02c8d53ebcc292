#include "engine/Animator.h"

#include "engine/qt/Conversions.h"

#include <QQuickItem>

#include <cctype>

namespace Pipstone {
namespace {

std::string FieldOf(std::string_view parameter)
{
    std::string field(parameter);
    field.at(0) = static_cast<char>(std::tolower(static_cast<unsigned char>(field.at(0))));
    return field;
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

void TimelinePlayer::Play(std::string_view timeline, std::function<void()> onFinished)
{
    Stop();
    m_Playing = timeline;
    m_OnFinished = std::move(onFinished);
    if (QObject* animation = FindTimeline(timeline)) {
        QMetaObject::invokeMethod(animation, "restart");
        m_Watch = Run(AwaitEnd());
    } else {
        Finish();
    }
}

void TimelinePlayer::Finish()
{
    if (QObject* animation = FindTimeline(m_Playing)) {
        QMetaObject::invokeMethod(animation, "complete");
    }
    const auto onFinished = std::exchange(m_OnFinished, nullptr);
    Stop();
    if (onFinished) {
        onFinished();
    }
}

void TimelinePlayer::Stop()
{
    if (QObject* animation = FindTimeline(std::exchange(m_Playing, {}))) {
        QMetaObject::invokeMethod(animation, "stop");
    }
    m_Watch.Cancel();
    m_OnFinished = nullptr;
}

QObject* TimelinePlayer::FindTimeline(std::string_view timeline) const
{
    if (timeline.empty()) {
        return nullptr;
    }
    for (QObject* candidate : Object()->Item().findChildren<QObject*>(ToQt(timeline))) {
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
    co_await FrameWait{[&] { return !animation || !animation->property("running").toBool(); }};
    Finish();
}

} // namespace Pipstone
