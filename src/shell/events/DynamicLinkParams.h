#pragma once

#include <string>

namespace Pipstone {

enum class DynamicLinkType { PrivateRoom = 0, AwardCoins = 1, InvitedFriend = 2 };

/// A link or a push message that the game has received.
struct DynamicLinkParams {
    DynamicLinkType Type = DynamicLinkType::PrivateRoom;
    /// The room's identifier, the offer's code or the invitation's code.
    std::string Value;
};

} // namespace Pipstone
