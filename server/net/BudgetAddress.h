#pragma once

#include <string>
#include <string_view>

namespace Pipstone {

/// The name under which the per-address budgets count a caller. A host is usually given a whole /64 of IPv6
/// addresses, so an IPv6 caller counts by its /64; an IPv4 caller, also one written as IPv6, by its address.
/// Anything else counts as it is written.
std::string BudgetAddress(std::string_view address);

} // namespace Pipstone
