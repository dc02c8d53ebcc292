#include "server/net/BudgetAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace Pipstone {

std::string BudgetAddress(std::string_view address)
{
    std::string text(address);
    in6_addr bytes{};
    if (inet_pton(AF_INET6, text.c_str(), &bytes) != 1) {
        return text;
    }
    std::array<char, INET6_ADDRSTRLEN> written{};
    if (IN6_IS_ADDR_V4MAPPED(&bytes)) {
        return inet_ntop(AF_INET, &bytes.s6_addr[12], written.data(), written.size());
    }
    std::fill(&bytes.s6_addr[8], std::end(bytes.s6_addr), 0);
    return std::string(inet_ntop(AF_INET6, &bytes, written.data(), written.size())) + "/64";
}

} // namespace Pipstone
