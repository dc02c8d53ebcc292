#pragma once

#include "base/Json.h"
#include "base/Ticks.h"

#include <optional>
#include <string>
#include <vector>

namespace Pipstone {

/// A notification that waits for its time.
struct ScheduledNotification {
    std::string Title;
    /// Plain text.
    std::string Text;
    /// In UTC.
    Ticks Due = 0;
    std::string Payload;

    void Describe(JsonArchive& json);
    bool operator==(const ScheduledNotification&) const = default;
};

/// Desktop notifications that can appear after the game has quit. One waits at a time, as a file in the data folder.
/// The small program pipstone-remind watches that file, and answers a click by starting the game with a link.
class LocalNotifications {
public:
    /// Lets notifications leave the game. `command` starts it the way that this run was started.
    static void Enable(std::vector<std::string> command);

    /// Replaces the one that waits. A failure is logged.
    static void Schedule(const ScheduledNotification& notification);
    static void CancelAll();
    static std::optional<ScheduledNotification> Scheduled();

    static std::string LinkFor(std::string_view payload);
    /// Keeps the payload of a notification's link. False for any other link.
    static bool AcceptLink(std::string_view url);
    /// The payload of the notification that opened the game, once. Empty when there is none.
    static std::string TakeOpenedPayload();
};

} // namespace Pipstone
