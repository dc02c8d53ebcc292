#pragma once

#include "base/OrderedMap.h"
#include "base/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pipstone {

class JsonArchive;

/// Push messages. A desktop has no service that wakes the game, so the game collects them from the server.
class CloudMessaging {
public:
    using MessageData = OrderedMap<std::string, std::string>;

    struct Message {
        /// Empty from a server that hands each message out only once.
        std::string ID;
        MessageData Data;

        void Describe(JsonArchive& json);
    };

    /// Names this installation, without giving its device identifier away.
    static std::string Token();

    /// Asks the server for the messages of the account, and confirms those that the game has kept, which the server
    /// hands out until then. Nothing when it has not answered, or when that account is not signed in.
    static Task<std::optional<std::vector<Message>>> Collect(std::string account, std::vector<std::string> received);

    /// Runs `collect` after each sign-in and then once a minute, until the task is cancelled.
    static Task<> Listen(std::function<Task<>()> collect);
};

} // namespace Pipstone
