#pragma once

#include "base/Json.h"
#include "base/Log.h"

#include <cstdint>
#include <vector>

namespace Pipstone {

/// A message of the log, and how many times in a row it came.
struct ConsoleDumpItem {
    Pipstone::LogType LogType = LogType::Log;
    std::string Message;
    std::string StackTrace;
    int Count = 1;

    void Describe(JsonArchive& json)
    {
        json.Field("LogType", LogType);
        json.Field("Message", Message);
        json.Field("StackTrace", StackTrace);
        json.Field("Count", Count);
    }
};

/// What the developer console lists: the newest messages of every type, as many as fit into one report. It listens from
/// the start, so that a fault can still be read after the console has been unlocked.
class ConsoleLog {
public:
    static void Initialize();
    /// Oldest first.
    static std::vector<ConsoleDumpItem> Entries();
    /// Grows with every message.
    static std::int64_t Revision();
};

} // namespace Pipstone
