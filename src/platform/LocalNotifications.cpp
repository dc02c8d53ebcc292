/*
 * The reminder file is the whole hand-over between the game and the courier process: Schedule
 * writes it, Scheduled reads it back, and CancelAll withdraws the notification by removing it. A
 * courier is started only if Enable has stored a command in this run, so Enable has to come before
 * Schedule. On the way back, LinkFor wraps a payload in a link, AcceptLink unwraps it, and
 * TakeOpenedPayload hands it out.
 */
#include "platform/LocalNotifications.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Log.h"
#include "base/PerRun.h"
#include "base/Text.h"

#include <QCoreApplication>
#include <QProcess>

#include <utility>

namespace Pipstone {
namespace {

constexpr const char* FileName = "reminder.json";
constexpr std::string_view LinkPrefix = "pipstone://reminder/";

struct NotificationState {
    std::vector<std::string> Command;
    std::string OpenedPayload;
};

void StartCourier(const std::vector<std::string>& command)
{
    // The data folder goes first and the game's command follows word by word, so a command of two
    // words gives three arguments.
    QStringList arguments{QString::fromStdString(DataPath(""))};
    for (const std::string& word : command) {
        arguments.append(QString::fromStdString(word));
    }
    QProcess courier;
    courier.setProgram(QCoreApplication::applicationDirPath() + "/pipstone-remind");
    courier.setArguments(arguments);
    // It outlives the game, and must not hold on to the game's terminal or pipes.
    courier.setStandardInputFile(QProcess::nullDevice());
    courier.setStandardOutputFile(QProcess::nullDevice());
    courier.setStandardErrorFile(QProcess::nullDevice());
    if (!courier.startDetached()) {
        Log::Warning("[Notifications] pipstone-remind could not be started");
    }
}

} // namespace

void ScheduledNotification::Describe(JsonArchive& json)
{
    json.Field("Title", Title);
    json.Field("Text", Text);
    json.Field("Due", Due);
    json.Field("Payload", Payload);
}

void LocalNotifications::Enable(std::vector<std::string> command)
{
    PerRun<NotificationState>().Command = std::move(command);
}

void LocalNotifications::Schedule(const ScheduledNotification& notification)
{
    LogFailures([&] {
        // The file must be there before the courier starts, because DeliverReminder returns at
        // once when it finds no notification.
        WriteFileAtomically(DataPath(FileName), ToJson(notification));
        if (const auto& command = PerRun<NotificationState>().Command; !command.empty()) {
            StartCourier(command);
        }
    });
}

void LocalNotifications::CancelAll()
{
    LogFailures([] { RemoveFile(DataPath(FileName)); });
}

std::optional<ScheduledNotification> LocalNotifications::Scheduled()
{
    const std::optional<std::string> text = ReadWholeFile(DataPath(FileName));
    // No file and a text that does not parse both count as nothing scheduled.
    return text ? TryFromJson<ScheduledNotification>(*text) : std::nullopt;
}

std::string LocalNotifications::LinkFor(std::string_view payload)
{
    return std::string(LinkPrefix) + PercentEncode(payload);
}

bool LocalNotifications::AcceptLink(std::string_view url)
{
    if (!url.starts_with(LinkPrefix)) {
        return false;
    }
    PerRun<NotificationState>().OpenedPayload = PercentDecode(url.substr(LinkPrefix.size()));
    return true;
}

std::string LocalNotifications::TakeOpenedPayload()
{
    // The exchange leaves an empty text behind, so a second call does not report the same click
    // again.
    return std::exchange(PerRun<NotificationState>().OpenedPayload, {});
}

} // namespace Pipstone
