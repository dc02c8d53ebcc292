#pragma once

#include "services/analytics/LoggerParameter.h"

#include <exception>

namespace Pipstone {

/// A sink behind `AnalyticsManager`. It overrides the reports that it has a use for.
class AnalyticsLogger {
public:
    virtual ~AnalyticsLogger() = default;

    virtual void LogScreen(const std::string& /*screenName*/) {}
    virtual void LogEvent(const std::string& /*name*/, const LoggerParameters& /*parameters*/) {}
    virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*property*/) {}
    virtual void LogException(const std::exception& /*exception*/) {}
    virtual void SetCustomKey(const std::string& /*key*/, const std::string& /*value*/) {}
    virtual void CrashLog(const std::string& /*message*/) {}

    bool ShowEventsOnConsole = true;

protected:
    /// Echoes an event in the log. `operation` is the caller, as "Class.Method".
    void Log(std::string_view operation, const std::string& event, const LoggerParameters& parameters) const;
};

/// Sends to the analytics journal and the crash reporter.
class FirebaseLogger : public AnalyticsLogger {
public:
    void LogScreen(const std::string& screenName) override;
    void LogEvent(const std::string& name, const LoggerParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    void LogException(const std::exception& exception) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void CrashLog(const std::string& message) override;

    static void SetGoogleAnalyticsConsent(bool granted);
};

/// The social network's sink, which is told nothing.
class FacebookLogger : public AnalyticsLogger {};

} // namespace Pipstone
