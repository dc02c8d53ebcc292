#pragma once

#include "base/Signal.h"

#include <exception>
#include <string>
#include <string_view>

namespace Pipstone {

/// Records caught faults, with the breadcrumbs that led to them, in crashes.jsonl in the data folder. Nothing leaves
/// the machine. Main thread only.
class CrashReporter {
public:
    static void SetUserId(std::string userId);
    /// A key keeps its latest value, and goes with every later report.
    static void SetCustomKey(const std::string& key, std::string value);
    /// A breadcrumb line. The newest few go with every later report.
    static void Log(std::string line);

    static void LogException(const std::exception& error) { LogException(error.what()); }
    static void LogException(std::string_view message);

    /// Raised with the message of each report.
    static Signal<std::string_view>& Reported();
};

} // namespace Pipstone
