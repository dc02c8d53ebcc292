#pragma once

#include "base/OrderedMap.h"
#include "base/Task.h"

#include <string>

namespace Pipstone {

/// Push messages. A desktop has no service that wakes the game, so the game collects them from the server.
class CloudMessaging {
public:
    using MessageData = OrderedMap<std::string, std::string>;

    /// Names this installation, without giving its device identifier away.
    static std::string Token();

    /// Collects after each sign-in and then once a minute, until the task is cancelled.
    static Task<> Listen(std::function<void(const MessageData&)> onMessage);
};

} // namespace Pipstone
