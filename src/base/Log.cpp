#include "base/Log.h"

#include "base/EnumNames.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Pipstone {
namespace {

/// Lives as long as the process, because threads and destructors log outside any run of the game.
struct LogState {
    std::recursive_mutex Mutex;
    Signal<const LogEntry&> Written;
    std::atomic<bool> Verbose = false;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

void Log::Exception(const std::exception& error, std::source_location where)
{
    Write(LogType::Exception, error.what(), where);
}

void Log::Write(LogType type, std::string message, std::source_location where)
{
    const std::string_view path = where.file_name();
    const std::string_view file = path.substr(path.rfind('/') + 1);
    const LogEntry entry{type, std::move(message), fmt::format("{}:{}", file, where.line())};

    const std::scoped_lock lock(State().Mutex);
    if (type != LogType::Log || State().Verbose) {
        std::fputs(fmt::format("{}: {} ({})\n", EnumName(type), entry.Message, entry.StackTrace).c_str(), stderr);
    }
    State().Written.Emit(entry);
}

Subscription Log::Subscribe(std::function<void(const LogEntry&)> listener)
{
    const std::scoped_lock lock(State().Mutex);
    // Leaving takes the lock too, so no other thread is still inside the listener afterwards.
    return Subscription(std::shared_ptr<Subscription>(new Subscription(State().Written.Subscribe(std::move(listener))),
                                                      [](Subscription* subscription) {
                                                          const std::scoped_lock leaving(State().Mutex);
                                                          delete subscription;
                                                      }));
}

void Log::SetVerbose(bool verbose)
{
    State().Verbose = verbose;
}

} // namespace Pipstone
