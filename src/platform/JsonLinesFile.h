#pragma once

#include <string>
#include <string_view>

namespace Pipstone {

/// Adds one JSON text as a line to a journal in the data folder. A journal that has grown large becomes its ".old"
/// generation, so it stays bounded. A failure is logged as a warning.
void AppendJsonLine(std::string_view fileName, std::string_view json);

} // namespace Pipstone
