/*
 * Formats whichever alternative the value holds behind the text name, as in "level:3".
 */
#include "services/analytics/LoggerParameter.h"

#include <fmt/core.h>

namespace Pipstone {

std::string LoggerParameter::ToString() const
{
    return std::visit([this](const auto& value) { return fmt::format("{}:{}", ParameterName, value); }, Value);
}

} // namespace Pipstone
