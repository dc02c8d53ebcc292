#pragma once

#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "services/analytics/LoggerParameter.h"

namespace Pipstone {

/// The analytics service: one line for each report in analytics.jsonl in the data folder. Nothing leaves the machine.
class FirebaseAnalytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    static void LogEvent(const std::string& name, const LoggerParameters& parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value);
    /// Whether each kind of storage is granted.
    static void SetConsent(const OrderedMap<std::string, bool>& consent);

    /// Raised with each event.
    static Signal<const std::string&, const LoggerParameters&>& EventLogged();
};

} // namespace Pipstone
