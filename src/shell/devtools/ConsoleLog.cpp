/*
 * Collects log messages from any thread in one queue and hands out copies of it. A message equal
 * to the newest one only raises that one's count; others are appended, and the oldest make way
 * once the estimated size passes the limit. One mutex guards the queue, its size and the revision,
 * by which a reader can tell whether to fetch the entries again.
 */
#include "shell/devtools/ConsoleLog.h"

#include "base/Numbers.h"
#include "base/PerRun.h"

#include <deque>
#include <mutex>

namespace Pipstone {
namespace {

/// With the escaping that a dump goes through, this stays below the largest report that the server takes.
constexpr std::size_t KeptBytes = 96 * 1024;
constexpr std::size_t LongestMessage = 8 * 1024;
/// What the member names add to each entry of a dump.
constexpr std::size_t EntryOverhead = 64;

std::size_t BytesOf(const ConsoleDumpItem& item)
{
    return item.Message.size() + item.StackTrace.size() + EntryOverhead;
}

struct Capture {
    /// Any thread.
    void Add(const LogEntry& entry)
    {
        // Cut before the comparison, so two long messages that differ only after 8192 bytes count
        // as repeats.
        ConsoleDumpItem item{entry.Type, entry.Message.substr(0, LongestMessage), entry.StackTrace};
        const std::scoped_lock lock(Mutex);
        // Repeats move the revision too, because the count shown has changed.
        ++Revision;
        if (ConsoleDumpItem* last = Items.empty() ? nullptr : &Items.back(); last && last->LogType == item.LogType &&
                                                                             last->Message == item.Message &&
                                                                             last->StackTrace == item.StackTrace) {
            last->Count = SaturatingAdd(last->Count, 1);
            return;
        }
        Bytes += BytesOf(Items.emplace_back(std::move(item)));
        // The size is taken off while the item is still there to measure. An entry that exceeds
        // the limit by itself goes too, which leaves the queue empty and the size at 0.
        for (; Bytes > KeptBytes; Items.pop_front()) {
            Bytes -= BytesOf(Items.front());
        }
    }

    std::mutex Mutex;
    std::deque<ConsoleDumpItem> Items;
    std::size_t Bytes = 0;
    std::int64_t Revision = 0;
    Subscription Listening;
};

} // namespace

void ConsoleLog::Initialize()
{
    auto& capture = PerRun<Capture>();
    capture.Listening = Log::Subscribe([&capture](const LogEntry& entry) { capture.Add(entry); });
}

std::vector<ConsoleDumpItem> ConsoleLog::Entries()
{
    auto& capture = PerRun<Capture>();
    const std::scoped_lock lock(capture.Mutex);
    return {capture.Items.begin(), capture.Items.end()};
}

std::int64_t ConsoleLog::Revision()
{
    auto& capture = PerRun<Capture>();
    const std::scoped_lock lock(capture.Mutex);
    return capture.Revision;
}

} // namespace Pipstone
