#pragma once

#include "base/OrderedMap.h"
#include "base/Task.h"

#include <string>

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

    /// The messages that the game has kept. The server hands a message out until a collection confirms its identifier,
    /// so the game keeps it in its save before the next one, and knows it again if it comes back meanwhile.
    struct Receipts {
        /// The identifiers kept and not yet confirmed.
        std::function<std::vector<std::string>()> Unconfirmed;
        /// The server has these, and hands them out no more.
        std::function<void(const std::vector<std::string>&)> Confirmed;
    };

    /// Names this installation, without giving its device identifier away.
    static std::string Token();

    /// Collects after each sign-in and then once a minute, until the task is cancelled. What comes is confirmed at
    /// once.
    static Task<> Listen(std::function<void(const Message&)> onMessage, Receipts receipts);
};

} // namespace Pipstone
