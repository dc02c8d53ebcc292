#pragma once

#include "base/Signal.h"

#include <fmt/core.h>

#include <exception>
#include <source_location>
#include <string>

namespace Pipstone {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogEntry {
    LogType Type = LogType::Log;
    std::string Message;
    /// Where the entry was written.
    std::string StackTrace;
};

/// A checked format string that remembers where it was written.
template <class... Args>
struct LogFormat {
    template <class Literal>
    consteval LogFormat(const Literal& text, std::source_location where = std::source_location::current())
        : Text(text), Where(where)
    {}

    fmt::format_string<Args...> Text;
    std::source_location Where;
};

/// The log. Everything but ordinary lines also goes to standard error. Any thread.
class Log {
public:
    template <class... Args>
    static void Info(LogFormat<std::type_identity_t<Args>...> format, Args&&... args)
    {
        Write(LogType::Log, fmt::format(format.Text, std::forward<Args>(args)...), format.Where);
    }

    template <class... Args>
    static void Warning(LogFormat<std::type_identity_t<Args>...> format, Args&&... args)
    {
        Write(LogType::Warning, fmt::format(format.Text, std::forward<Args>(args)...), format.Where);
    }

    template <class... Args>
    static void Error(LogFormat<std::type_identity_t<Args>...> format, Args&&... args)
    {
        Write(LogType::Error, fmt::format(format.Text, std::forward<Args>(args)...), format.Where);
    }

    static void Exception(const std::exception& error, std::source_location where = std::source_location::current());

    static void Write(LogType type, std::string message, std::source_location where = std::source_location::current());

    /// The listener is called on the thread that logs, one call at a time. It may log.
    static Subscription Subscribe(std::function<void(const LogEntry&)> listener);

    /// Whether ordinary lines go to standard error too.
    static void SetVerbose(bool verbose);
};

/// Runs `action` and logs an exception that leaves it, for callers that must go on.
template <class Action>
void LogFailures(Action&& action, std::source_location where = std::source_location::current())
{
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& error) {
        Log::Exception(error, where);
    }
}

} // namespace Pipstone
