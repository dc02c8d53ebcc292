/*
 * Turns a key back into its name through a switch built from the same list as the enum.
 */
#include "framework/localization/LocalizationKeyEnum.h"

namespace Pipstone {

std::string KeyName(LocalizationKeyEnum key)
{
    switch (key) {
    case LocalizationKeyEnum::None:
        return "None";
// Each listed name becomes a case that returns its own spelling. Two names with equal hashes would
// make duplicate cases, which do not compile.
#define PIPSTONE_TEXT_KEY(name)                                                                                        \
    case LocalizationKeyEnum::name:                                                                                    \
        return #name;
#include "framework/localization/LocalizationKeys.inc"
#undef PIPSTONE_TEXT_KEY
    }
    // Reached by a value cast from an unlisted name, as `KeyFromName` can produce.
    return std::to_string(static_cast<std::int32_t>(key));
}

} // namespace Pipstone
