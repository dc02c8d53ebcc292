#include "base/CountryCodes.h"

#include "base/Text.h"

#include <unicode/locid.h>

#include <algorithm>

namespace Pipstone {

const std::vector<std::string>& CountryCodes()
{
    static const std::vector<std::string> codes = [] {
        // Kosovo has a flag and a name everywhere, but no place in the ISO list.
        std::vector<std::string> list{"xk"};
        for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
            list.push_back(ToLower(*code));
        }
        return list;
    }();
    return codes;
}

bool IsCountryCode(std::string_view code)
{
    return std::ranges::count(CountryCodes(), ToLower(code)) > 0;
}

} // namespace Pipstone
