#pragma once

#include "base/Hash.h"

#include <string>

namespace Pipstone {

/// Names a visible text. A key's value is the CRC-32 of its name.
enum class LocalizationKeyEnum : std::int32_t {
    None = 0,
#define PIPSTONE_TEXT_KEY(name) name = Crc32(#name),
#include "framework/localization/LocalizationKeys.inc"
#undef PIPSTONE_TEXT_KEY
};

/// The key of a name that a template or a catalogue holds; `None` for the empty name.
constexpr LocalizationKeyEnum KeyFromName(std::string_view name)
{
    return static_cast<LocalizationKeyEnum>(Crc32(name));
}

/// The key's name, or its number when it has none.
std::string KeyName(LocalizationKeyEnum key);

} // namespace Pipstone
