#pragma once

#include <string>

namespace Pipstone {

enum class DynamicLinkType { PrivateRoom = 0, AwardCoins = 1, InvitedFriend = 2 };

/// A link or a push message that the game has received.
struct DynamicLinkParams {
    DynamicLinkType Type = DynamicLinkType::PrivateRoom;
    /// The room's identifier, the offer's code or the invitation's code.
    std::string Value;
    /// The coins are owed in the save already, as a gift from the server is from the moment it arrives.
    bool IsOwed = false;
};

} // namespace Pipstone
