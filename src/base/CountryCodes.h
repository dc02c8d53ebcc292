#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// Every two-letter country code that has a flag, in lower case, from the locale data.
const std::vector<std::string>& CountryCodes();

/// Whether the text is one of those codes, in either case.
bool IsCountryCode(std::string_view code);

} // namespace Pipstone
