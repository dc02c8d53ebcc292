#include "server/realtime/TreePath.h"

#include "base/EnumNames.h"
#include "base/Numbers.h"
#include "base/Text.h"

#include <algorithm>
#include <ranges>

namespace Pipstone {
namespace {

constexpr std::size_t MaxPathBytes = 256;

/// These characters need no escaping in a frame or in a JSON pointer.
bool IsNodeName(std::string_view name)
{
    return !name.empty() && std::ranges::all_of(name, [](unsigned char character) {
        return std::isalnum(character) != 0 || character == '_' || character == '-';
    });
}

/// Inside a record a name of digits is an array's index, and only one that an array could have can lead anywhere.
bool IsInnerName(std::string_view name)
{
    const bool isIndex =
        std::ranges::all_of(name, [](unsigned char character) { return std::isdigit(character) != 0; });
    return IsNodeName(name) && (!isIndex || ParseNumber<std::uint32_t>(name).has_value());
}

} // namespace

std::optional<TreePath> TreePath::Parse(std::string_view text)
{
    text.remove_prefix(text.starts_with('/') ? 1 : 0);
    if (text.size() > MaxPathBytes) {
        return std::nullopt;
    }
    const std::vector<std::string> names = Split(text, '/');
    const std::optional<Branch> top = ParseEnum<Branch>(names.front());
    if (!top || names.size() < 2 || !IsNodeName(names[1]) ||
        !std::ranges::all_of(names | std::views::drop(2), IsInnerName)) {
        return std::nullopt;
    }
    return TreePath{*top, names[1], std::string(text.substr(names[0].size() + 1 + names[1].size()))};
}

std::string TreePath::Record() const
{
    return EnumName(Top) + "/" + Name;
}

} // namespace Pipstone
