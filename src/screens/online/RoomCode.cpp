#include "screens/online/RoomCode.h"

#include "base/Text.h"

#include <array>
#include <stdexcept>

namespace Pipstone {
namespace {

// Stand-ins for the link and the code, which no authored text holds.
constexpr char Link = '\x01';
constexpr char Code = '\x02';

/// The words on either side of the code, as far as the link: the link itself could be anything.
struct CodeSurroundings {
    std::string Before;
    std::string After;
    bool LinkBefore = false;
    bool LinkAfter = false;
};

std::optional<CodeSurroundings> SurroundingsOfCode(const std::string& invitation)
{
    std::string filled;
    try {
        filled = CollapseWhiteSpace(FormatNumbered(invitation, std::array{std::string(1, Link), std::string(1, Code)}));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    const std::size_t code = filled.find(Code);
    if (code == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t linkBefore = filled.rfind(Link, code);
    const std::size_t linkAfter = filled.find(Link, code);
    const std::size_t start = linkBefore == std::string::npos ? 0 : linkBefore + 1;
    const std::size_t end = linkAfter == std::string::npos ? filled.size() : linkAfter;
    return CodeSurroundings{.Before = filled.substr(start, code - start),
                            .After = filled.substr(code + 1, end - code - 1),
                            .LinkBefore = linkBefore != std::string::npos,
                            .LinkAfter = linkAfter != std::string::npos};
}

std::optional<std::string> CodeBetween(const std::string& pasted, const CodeSurroundings& words)
{
    // Where a link touches the code, nothing tells where the one ends and the other begins.
    if ((words.Before.empty() && words.LinkBefore) || (words.After.empty() && words.LinkAfter)) {
        return std::nullopt;
    }
    const std::size_t before = pasted.find(words.Before);
    if (before == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t start = before + words.Before.size();
    const std::size_t end = words.After.empty() ? pasted.size() : pasted.find(words.After, start);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view code = Trim(std::string_view(pasted).substr(start, end - start));
    if (Utf16Length(code) != RoomCodeLength) {
        return std::nullopt;
    }
    return std::string(code);
}

} // namespace

std::optional<std::string> RoomCodeInInvitation(std::string_view pasted, std::span<const std::string> invitations)
{
    // A message that went through another program may come back with other spaces or line breaks.
    const std::string text = CollapseWhiteSpace(pasted);
    for (const std::string& invitation : invitations) {
        if (const std::optional<CodeSurroundings> words = SurroundingsOfCode(invitation)) {
            if (std::optional<std::string> code = CodeBetween(text, *words)) {
                return code;
            }
        }
    }
    return std::nullopt;
}

} // namespace Pipstone
