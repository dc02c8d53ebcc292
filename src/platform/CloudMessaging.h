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

    struct Delivery {
        std::vector<Message> Messages;
        /// Of the messages confirmed and asked about, those that the server hands out to no account any more.
        /// Nothing from a server that does not tell.
        std::optional<std::vector<std::string>> Settled;

        void Describe(JsonArchive& json);
    };

    /// Names this installation, without giving its device identifier away.
    static std::string Token();

    /// Asks the server for the messages of the account, confirms those that the game has kept, which the server hands
    /// out until then, and asks which of `asked` it has settled. Nothing when it has not answered, or when that account
    /// is not signed in.
    static Task<std::optional<Delivery>> Collect(std::string account, std::vector<std::string> received,
                                                 std::vector<std::string> asked = {});

    /// The query of a call that confirms `received` and asks about `asked`, for whatever the server hands out. The
    /// second field is there even when nothing is asked, so that the server tells what of `received` it has settled.
    /// An older server reads only the first.
    static std::string ConfirmingQuery(const std::vector<std::string>& received, const std::vector<std::string>& asked);

    /// Runs `collect` after each sign-in and then once a minute, until the task is cancelled.
    static Task<> Listen(std::function<Task<>()> collect);
};

} // namespace Pipstone
