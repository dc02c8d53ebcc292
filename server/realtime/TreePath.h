#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pipstone {

enum class Branch { Lobby, Rooms, Matches };

/// A place in the realtime tree: one lobby entry, room or match, or a node inside it.
struct TreePath {
    Branch Top = Branch::Lobby;
    /// The user, room code or match identifier.
    std::string Name;
    /// Empty for the whole record, else such as "/Player1/Rcv".
    std::string Inner;

    /// Nothing for a path that is malformed or does not lead into a record.
    static std::optional<TreePath> Parse(std::string_view text);

    /// Such as "Matches/1f3a".
    std::string Record() const;
    std::string Text() const { return Record() + Inner; }

    bool operator==(const TreePath&) const = default;
};

} // namespace Pipstone
