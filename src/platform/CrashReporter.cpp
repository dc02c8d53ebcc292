/*
 * Gathers context for error reports and appends one JSON line per reported exception. A single
 * `Report` per run is filled in over time by the setters and `Log`, and `LogException` stamps it
 * with time and message and writes it out. It is not cleared afterwards, so user, keys and
 * breadcrumbs carry over into the next report.
 */
#include "platform/CrashReporter.h"

#include "base/Clock.h"
#include "base/Json.h"
#include "base/PerRun.h"
#include "platform/JsonLinesFile.h"

namespace Pipstone {
namespace {

constexpr std::size_t MaxBreadcrumbs = 32;

struct Report {
    std::int64_t Time = 0;
    std::string Message;
    std::string UserId;
    OrderedMap<std::string, std::string> Keys;
    std::vector<std::string> Breadcrumbs;

    void Describe(JsonArchive& json)
    {
        json.Field("time", Time);
        json.Field("message", Message);
        json.Field("user", UserId);
        json.Field("keys", Keys);
        json.Field("log", Breadcrumbs);
    }
};

struct CrashReporterState {
    Report Next;
    Signal<std::string_view> Reported;
};

Report& NextReport()
{
    return PerRun<CrashReporterState>().Next;
}

} // namespace

void CrashReporter::SetUserId(std::string userId)
{
    NextReport().UserId = std::move(userId);
}

void CrashReporter::SetCustomKey(const std::string& key, std::string value)
{
    NextReport().Keys[key] = std::move(value);
}

void CrashReporter::Log(std::string line)
{
    std::vector<std::string>& breadcrumbs = NextReport().Breadcrumbs;
    // Keeps the newest lines: the 33rd pushes out the first.
    if (breadcrumbs.size() == MaxBreadcrumbs) {
        breadcrumbs.erase(breadcrumbs.begin());
    }
    breadcrumbs.push_back(std::move(line));
}

void CrashReporter::LogException(std::string_view message)
{
    Report& report = NextReport();
    report.Time = ToUnixMilliseconds(Clock::UtcTicks());
    report.Message = message;
    AppendJsonLine("crashes.jsonl", ToJson(report));
    // Raised after the line has been handed over for writing. The text is a view of the caller's
    // string, so a listener that keeps it must copy it.
    Reported().Emit(message);
}

Signal<std::string_view>& CrashReporter::Reported()
{
    return PerRun<CrashReporterState>().Reported;
}

} // namespace Pipstone
