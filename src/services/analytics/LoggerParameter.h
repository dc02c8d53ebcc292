#pragma once

#include "services/analytics/AnalyticsNames.h"

#include <string>
#include <variant>
#include <vector>

namespace Pipstone {

/// One parameter of an analytics event, named by a text or by an enumerator: `{"level", 3}`.
struct LoggerParameter {
    using ValueType = std::variant<std::string, std::int64_t, double>;

    LoggerParameter(std::string name, ValueType value) : ParameterName(std::move(name)), Value(std::move(value)) {}
    LoggerParameter(Pipstone::AnalyticsParam name, ValueType value) : AnalyticsParam(name), Value(std::move(value)) {}

    /// "name:value".
    std::string ToString() const;

    /// Counts only while `ParameterName` is empty.
    Pipstone::AnalyticsParam AnalyticsParam{};
    std::string ParameterName;
    ValueType Value;
};

using LoggerParameters = std::vector<LoggerParameter>;

} // namespace Pipstone
