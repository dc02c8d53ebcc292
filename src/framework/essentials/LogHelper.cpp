/*
 * Initialize() subscribes a ring of 100 entries to the log; GetLogs() copies it out and
 * GetBase64() packs that copy.
 */
#include "framework/essentials/LogHelper.h"

#include "base/Hash.h"
#include "base/PerRun.h"
#include "framework/essentials/ConcurrentFixedQueue.h"

namespace Pipstone {
namespace {

struct LogCapture {
    ConcurrentFixedQueue<LogItem> LogQueue{100};
    // Declared after the queue, so it is destroyed before the queue that its callback writes to.
    Subscription Messages;
};

struct LogDump {
    std::vector<LogItem> Logs;

    void Describe(JsonArchive& json) { json.Field("Logs", Logs); }
};

} // namespace

void LogHelper::Initialize()
{
    LogCapture& capture = PerRun<LogCapture>();
    capture.Messages = Log::Subscribe([&queue = capture.LogQueue](const LogEntry& entry) {
        // Warnings would push errors and plain messages out of the limited room.
        if (entry.Type != LogType::Warning) {
            queue.Enqueue({entry.Type, entry.Message, entry.StackTrace});
        }
    });
}

std::vector<LogItem> LogHelper::GetLogs()
{
    return PerRun<LogCapture>().LogQueue.GetArray();
}

std::string LogHelper::GetBase64()
{
    return ToBase64(Shift.Encode(ToJson(LogDump{GetLogs()})));
}

} // namespace Pipstone
