#include "platform/ReminderCourier.h"

#include "base/Clock.h"
#include "base/Folders.h"
#include "platform/LocalNotifications.h"
#include "platform/qt/NotificationBubble.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

namespace Pipstone {
namespace {

/// The calendar is looked at again and again, because a timer stands still while the machine sleeps.
constexpr Milliseconds CheckInterval = 2s;
/// How long a notification that the desktop keeps in its list can still be clicked.
constexpr Ticks Patience = TicksPerDay;

/// False when the notification is cancelled or replaced before the condition holds.
bool WaitFor(QEventLoop& loop, const ScheduledNotification& notification, const std::function<bool()>& condition)
{
    while (LocalNotifications::Scheduled() == notification) {
        if (condition()) {
            return true;
        }
        QTimer::singleShot(CheckInterval, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return false;
}

void StartGame(const std::vector<std::string>& command, const std::string& link)
{
    QStringList words;
    for (const std::string& word : command) {
        words.append(QString::fromStdString(word));
    }
    words.append(QString::fromStdString(link));
    QProcess::startDetached(words.first(), words.mid(1));
}

} // namespace

void DeliverReminder(const std::vector<std::string>& command)
{
    using State = NotificationBubble::State;
    int argumentCount = 0;
    const QCoreApplication application(argumentCount, nullptr);
    QEventLoop loop;

    const std::optional<ScheduledNotification> notification = LocalNotifications::Scheduled();
    if (!notification || !WaitFor(loop, *notification, [&] { return Clock::UtcTicks() >= notification->Due; })) {
        return;
    }

    const NotificationBubble bubble(QString::fromStdString(notification->Title),
                                    QString::fromStdString(notification->Text),
                                    QString::fromStdString(AssetPath("pipstone.svg")));
    QObject::connect(&bubble, &NotificationBubble::Answered, &loop, &QEventLoop::quit);
    const Ticks limit = Clock::UtcTicks() + Patience;
    WaitFor(loop, *notification, [&] { return bubble.CurrentState() != State::Shown || Clock::UtcTicks() >= limit; });
    if (bubble.CurrentState() == State::Clicked) {
        StartGame(command, LocalNotifications::LinkFor(notification->Payload));
    }
}

} // namespace Pipstone
