/*
 * Writes events, user properties and consent as JSON lines to a local file. The public methods
 * shape the line, and Record adds the time and appends it. Events are also raised on a per-run
 * signal, for listeners inside the game.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include "base/Clock.h"
#include "base/JsonValue.h"
#include "base/PerRun.h"
#include "platform/JsonLinesFile.h"

namespace Pipstone {
namespace {

struct AnalyticsService {
    Signal<const std::string&, const LoggerParameters&> EventLogged;
};

void Record(Json line)
{
    // Stamped here, so callers must not use the key "time" at the top level themselves.
    line["time"] = ToUnixMilliseconds(Clock::UtcTicks());
    AppendJsonLine(FirebaseAnalytics::FileName, JsonText(line));
}

} // namespace

void FirebaseAnalytics::LogEvent(const std::string& name, const LoggerParameters& parameters)
{
    Json values = Json::object();
    for (const LoggerParameter& parameter : parameters) {
        // The visit stores the value in its own type, so a number is not turned into text. If two
        // parameters share a name, the later one wins.
        std::visit([&](const auto& value) { values[parameter.ParameterName] = value; }, parameter.Value);
    }
    Record({{"event", name}, {"parameters", values}});
    // Raised after the line is appended, with the parameters as they were passed in.
    EventLogged().Emit(name, parameters);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    Record({{"property", name}, {"value", value}});
}

void FirebaseAnalytics::SetConsent(const OrderedMap<std::string, bool>& consent)
{
    Json line;
    for (const auto& [kind, granted] : consent) {
        // Granting only ad_storage, for example, gives {"consent": {"ad_storage": "granted"}}
        // before the time is added.
        line["consent"][kind] = granted ? "granted" : "denied";
    }
    Record(std::move(line));
}

Signal<const std::string&, const LoggerParameters&>& FirebaseAnalytics::EventLogged()
{
    return PerRun<AnalyticsService>().EventLogged;
}

} // namespace Pipstone
