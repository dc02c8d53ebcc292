/*
 * Passes the reports that reach FirebaseLogger on to two services. Events, screens, user
 * properties and consent go to FirebaseAnalytics, while exceptions, custom keys and crash messages
 * go to CrashReporter. The base class offers its subclasses a log echo that a flag can switch off.
 */
#include "services/analytics/AnalyticsLogger.h"

#include "base/Log.h"
#include "platform/CrashReporter.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace Pipstone {

void AnalyticsLogger::Log(std::string_view operation, const std::string& event,
                          const LoggerParameters& parameters) const
{
    if (!ShowEventsOnConsole) {
        return;
    }
    // The space only appears when parameters follow: "[A.B][start] [x][y]" with two of them,
    // "[A.B][start]" with none.
    std::string values = parameters.empty() ? "" : " ";
    for (const LoggerParameter& parameter : parameters) {
        values += "[" + parameter.ToString() + "]";
    }
    Log::Info("[{}][{}]{}", operation, event, values);
}

void FirebaseLogger::LogScreen(const std::string& screenName)
{
    // One screen is recorded as two events, with the same name under different keys. Counting both
    // would count the screen twice.
    FirebaseAnalytics::LogEvent("screen_view", {{"screen_name", screenName}});
    FirebaseAnalytics::LogEvent("SCREEN", {{"type", screenName}});
}

void FirebaseLogger::LogEvent(const std::string& name, const LoggerParameters& parameters)
{
    FirebaseAnalytics::LogEvent(name, parameters);
}

void FirebaseLogger::SetUserProperty(const std::string& name, const std::string& property)
{
    FirebaseAnalytics::SetUserProperty(name, property);
}

void FirebaseLogger::LogException(const std::exception& exception)
{
    CrashReporter::LogException(exception);
}

void FirebaseLogger::SetCustomKey(const std::string& key, const std::string& value)
{
    CrashReporter::SetCustomKey(key, value);
}

void FirebaseLogger::CrashLog(const std::string& message)
{
    CrashReporter::Log(message);
}

void FirebaseLogger::SetGoogleAnalyticsConsent(bool granted)
{
    // A single answer covers both kinds of storage; they cannot be set apart here.
    FirebaseAnalytics::SetConsent({{"analytics_storage", granted}, {"ad_storage", granted}});
}

} // namespace Pipstone
