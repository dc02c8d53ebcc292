#pragma once

#include "base/Json.h"
#include "base/Log.h"
#include "framework/essentials/RollingShift.h"

namespace Pipstone {

struct LogItem {
    LogType Type = LogType::Log;
    std::string Log;
    std::string StackTrace;

    void Describe(JsonArchive& json)
    {
        json.Field("Type", Type);
        json.Field("Log", Log);
        json.Field("StackTrace", StackTrace);
    }
};

/// Keeps the newest log messages, warnings apart, for an issue report to carry.
class LogHelper {
public:
    static constexpr RollingShift Shift{.CycleMaximum = 17};

    static void Initialize();
    /// Oldest first.
    static std::vector<LogItem> GetLogs();
    /// The messages as JSON, with its bytes shifted, as Base64.
    static std::string GetBase64();
};

} // namespace Pipstone
