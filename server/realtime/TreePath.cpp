#include "server/realtime/TreePath.h"

#include "base/EnumNames.h"
#include "base/Text.h"

#include <algorithm>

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

} // namespace

std::optional<TreePath> TreePath::Parse(std::string_view text)
{
    text.remove_prefix(text.starts_with('/') ? 1 : 0);
    if (text.size() > MaxPathBytes) {
        return std::nullopt;
    }
    const std::vector<std::string> names = Split(text, '/');
    const std::optional<Branch> top = ParseEnum<Branch>(names.front());
    if (!top || names.size() < 2 || !std::ranges::all_of(names, IsNodeName)) {
        return std::nullopt;
    }
    return TreePath{*top, names[1], std::string(text.substr(names[0].size() + 1 + names[1].size()))};
}

std::string TreePath::Record() const
{
    return EnumName(Top) + "/" + Name;
}

} // namespace Pipstone
