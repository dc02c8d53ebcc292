#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Pipstone {

/// How long a room's code is, in UTF-16 units.
constexpr std::size_t RoomCodeLength = 5;

/// The code of a room in an invitation that a friend has shared and the player has pasted whole. `invitations` are the
/// invitation's texts in every language, with the link as {0} and the code as {1}. Nothing when the text is none of
/// them, or holds no code of the right length where the code belongs.
std::optional<std::string> RoomCodeInInvitation(std::string_view pasted, std::span<const std::string> invitations);

} // namespace Pipstone
