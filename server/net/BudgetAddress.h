#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pipstone {

/// The name under which the per-address budgets count a caller. A host is usually given a whole /64 of IPv6
/// addresses, so an IPv6 caller counts by its /64; an IPv4 caller, also one written as IPv6, by its address. Brackets,
/// a port and an IPv6 zone are dropped, so that however an address is written it counts as one caller. Nothing, if
/// the text is not an address.
std::optional<std::string> BudgetAddress(std::string_view address);
/// The network of a caller that `BudgetAddress` names: for IPv6 the /48 around its /64, which is what one customer is
/// usually given whole, so that a stranger's many /64s are one network; an IPv4 address is a network of its own. Any
/// other text is its own too.
std::string BudgetNetwork(std::string_view budgetAddress);

} // namespace Pipstone
