#pragma once

#include "base/Json.h"

#include <nlohmann/json.hpp>

namespace Pipstone {

/// Nothing for text that is malformed, or nested deeper than any honest document.
std::optional<Json> ParseJson(std::string_view text);

/// Compact text, or indented by `indent` spaces. Malformed UTF-8 becomes replacement characters.
std::string JsonText(const Json& value, int indent = -1);

} // namespace Pipstone
