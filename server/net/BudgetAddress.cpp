#include "server/net/BudgetAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace Pipstone {
namespace {

constexpr std::size_t LongestPort = 5;

/// ":" and a port, as it may follow an address.
bool IsPortPart(std::string_view text)
{
    const std::string_view digits = text.substr(std::min<std::size_t>(1, text.size()));
    return text.starts_with(':') && !digits.empty() && digits.size() <= LongestPort &&
           std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; });
}

/// The address alone, without what may be written around it; nothing, if what is around it is not one of those.
std::optional<std::string_view> BareAddress(std::string_view address)
{
    if (address.starts_with('[')) {
        const std::size_t close = address.find(']');
        const std::string_view after = address.substr(std::min(close + 1, address.size()));
        if (close == std::string_view::npos || (!after.empty() && !IsPortPart(after))) {
            return std::nullopt;
        }
        address = address.substr(1, close - 1);
    } else if (std::ranges::count(address, ':') == 1) {
        // An IPv6 address has at least two colons, so a single one comes before the port of an IPv4 address.
        const std::size_t colon = address.find(':');
        if (!IsPortPart(address.substr(colon))) {
            return std::nullopt;
        }
        address = address.substr(0, colon);
    }
    // A zone names a network interface on the way, not the caller.
    return address.substr(0, address.find('%'));
}

/// The first `bits` of the address, a multiple of 8, written with their length.
std::string PrefixOf(in6_addr bytes, int bits)
{
    std::fill(&bytes.s6_addr[bits / 8], std::end(bytes.s6_addr), 0);
    std::array<char, INET6_ADDRSTRLEN> written{};
    return std::string(inet_ntop(AF_INET6, &bytes, written.data(), written.size())) + "/" + std::to_string(bits);
}

} // namespace

std::optional<std::string> BudgetAddress(std::string_view address)
{
    const std::optional<std::string_view> bare = BareAddress(address);
    if (!bare) {
        return std::nullopt;
    }
    const std::string text(*bare);
    std::array<char, INET6_ADDRSTRLEN> written{};
    in_addr bytes4{};
    if (inet_pton(AF_INET, text.c_str(), &bytes4) == 1) {
        return inet_ntop(AF_INET, &bytes4, written.data(), written.size());
    }
    in6_addr bytes{};
    if (inet_pton(AF_INET6, text.c_str(), &bytes) != 1) {
        return std::nullopt;
    }
    if (IN6_IS_ADDR_V4MAPPED(&bytes)) {
        return inet_ntop(AF_INET, &bytes.s6_addr[12], written.data(), written.size());
    }
    return PrefixOf(bytes, 64);
}

std::string BudgetNetwork(std::string_view budgetAddress)
{
    const std::string text(budgetAddress.substr(0, budgetAddress.find('/')));
    in6_addr bytes{};
    if (inet_pton(AF_INET6, text.c_str(), &bytes) != 1 || IN6_IS_ADDR_V4MAPPED(&bytes)) {
        return std::string(budgetAddress);
    }
    return PrefixOf(bytes, 48);
}

} // namespace Pipstone
