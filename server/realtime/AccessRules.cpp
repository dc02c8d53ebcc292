/*
 * Decides whether a user may read or write a path in the realtime tree, changing nothing itself. A
 * lobby entry belongs to the user it is named after, while rooms and matches go by the member list
 * kept in the tree. A write must also fit a shape and size allowed for its branch, and only the
 * removal of an absent room needs no ownership.
 */
#include "server/realtime/AccessRules.h"

#include "base/JsonValue.h"
#include "server/realtime/RealtimeTree.h"

namespace Pipstone {
namespace {

constexpr std::size_t MaxLobbyEntryBytes = 1024;
constexpr std::size_t MaxPingBytes = 32;
constexpr std::size_t MaxMessageBytes = 8 * 1024;

bool IsTextOrNull(const Json& value, std::size_t maxBytes)
{
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().size() <= maxBytes);
}

/// Only the server gives out match identifiers.
bool IsLobbyEntry(const Json& value)
{
    // The object test comes first because value() throws on other JSON types.
    return value.is_object() && value.value("MatchID", Json()) == "0" && JsonText(value).size() <= MaxLobbyEntryBytes;
}

bool IsChannelWrite(std::string_view inner, const Json& value)
{
    if (inner == "/Player1/Rcv" || inner == "/Player2/Rcv") {
        return IsTextOrNull(value, MaxMessageBytes);
    }
    return (inner == "/Player1/Ping" || inner == "/Player2/Ping") && IsTextOrNull(value, MaxPingBytes);
}

} // namespace

bool MayRead(const RealtimeTree& tree, const std::string& user, const TreePath& path)
{
    // An absent room or match has no members, so nobody passes.
    return path.Top == Branch::Lobby ? path.Name == user : std::ranges::count(tree.Members(path), user) > 0;
}

bool MayWrite(const RealtimeTree& tree, const std::string& user, const TreePath& path, const Json& value)
{
    const bool isOwn = MayRead(tree, user, path);
    const bool isPing = path.Inner == "/Ping" && IsTextOrNull(value, MaxPingBytes);
    const bool isRemoval = path.Inner.empty() && value.is_null();
    switch (path.Top) {
    case Branch::Lobby:
        return isOwn && (isPing || isRemoval || (path.Inner.empty() && IsLobbyEntry(value)));
    case Branch::Rooms:
        // A removal that is sent again after a lost connection finds the room gone.
        return (isOwn && isPing) || (isRemoval && (isOwn || !tree.Exists(path)));
    case Branch::Matches:
        // Null passes too, so a player can clear a mailbox but not remove the match.
        return isOwn && IsChannelWrite(path.Inner, value);
    }
    return false;
}

} // namespace Pipstone
