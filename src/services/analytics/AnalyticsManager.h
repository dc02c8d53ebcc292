#pragma once

#include "base/OrderedMap.h"
#include "services/analytics/AnalyticsLogger.h"

#include <memory>

namespace Pipstone {

using AnalyticsEventDictionary = OrderedMap<AnalyticsEvent, std::string>;
using AnalyticsParamDictionary = OrderedMap<AnalyticsParam, std::string>;

/// The names that enumerated events and parameters are sent under, and the sinks that get them.
struct AnalyticsSetup {
    /// The tables of assets/data/analytics.json, with the game's own sinks.
    static AnalyticsSetup Shipped();

    AnalyticsEventDictionary EventsDictionary;
    AnalyticsParamDictionary ParamsDictionary;
    std::vector<std::shared_ptr<AnalyticsLogger>> Loggers;
};

/// The one entry for usage reports and caught exceptions. Each goes at once to every sink, in order. Main thread only.
class AnalyticsManager {
public:
    /// What is reported before this call goes to the shipped sinks, so that an early fault is not lost.
    static void Initialize(AnalyticsSetup setup = AnalyticsSetup::Shipped());
    static bool HasInstance();

    static void LogEvent(const std::string& eventName, LoggerParameters parameters = {});
    /// An event that the table does not name is not sent, and such a parameter is left out.
    static void LogEvent(AnalyticsEvent event, LoggerParameters parameters = {});

    static void LogScreen(const std::string& screen);
    static void SetUserProperty(const std::string& name, const std::string& property);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void CrashLog(const std::string& message);
    static void LogException(const std::exception& exception);

    /// The name in the table; empty when there is none.
    static std::string GetEvent(AnalyticsEvent event);
    static std::string GetParam(AnalyticsParam parameter);

    // The fixed events, whose shape is the same in all our games.

    enum class APPRATER { CLOSED, STARS, OPEN_STORE, FEEDBACK };
    enum class CONTACT_US_ORIGIN { SETTINGS, REPORT_ISSUE };
    enum class PUSH_PERMISSION { POPUP_SHOWN, INTENTION_YES, INTENTION_NO, PERMISSION_GRANTED, PERMISSION_DENIED };

    struct PaidImpression {
        std::int64_t AdValue = 0;
        std::string CurrencyCode;
        std::int64_t Precision = 0;
        std::string AdUnit;
        std::string Network;
    };

    struct AdIncident {
        std::string Network;
        std::string AdUnit;
        std::string CreativeID;
        std::string AdFormat;
        std::string BlockReason;
        std::string ReportReason;
        std::string AnalyzeResult;
    };

    static void LogFirebaseLTV(const PaidImpression& impression);
    static void LogLVTFirebase(const PaidImpression& impression);
    static void LogFirebaseCurrencyEarned(const std::string& type, std::int64_t amount, const std::string& placement,
                                          const std::string& source, int level);
    static void LogFirebaseCurrencySpent(const std::string& itemName, const std::string& currency, std::int64_t amount,
                                         int level);
    static void LogFirebaseLevelStarted(bool isDaily, int levelNumber);
    static void LogFirebaseLevelCompleted(bool isDaily, int levelNumber);
    static void LogFirebaseLevelFailed(int levelNumber);
    static void LogFirebaseLevelRetry(int levelNumber);
    static void LogFirebaseRewardAvailable(const std::string& placement, int levelNumber);
    static void LogFirebaseRewardedOptIn(const std::string& placement, int levelNumber);
    static void LogFirebaseRewardedCompleted(const std::string& placement, int levelNumber);
    static void LogFirebaseRewardedFailed(const std::string& placement, int levelNumber);
    static void LogFirebaseTutorialStart();
    static void LogFirebaseTutorialEnd();
    static void LogCurrencyEarned(std::int64_t amount, const std::string& type);
    static void LogLVT(const std::string& origin, const std::string& currency, const std::string& precision,
                       std::int64_t amount);
    static void LogIDFA(const std::string& answer);
    static void LogConnectionStatus(bool isOnline);
    static void LogOpenFromPush(const std::string& from);
    static void LogPushPermission(PUSH_PERMISSION state, int count, int level);
    static void LogAppRater(APPRATER action, int stars);
    static void LogContactUs(CONTACT_US_ORIGIN origin);
    static void LogPrivatySetting();
    static void LogShareApp();
    static void LogAppHarbrInitialization(bool success, const std::string& error);
    static void LogAppHarbrIncident(const AdIncident& incident);
    static void LogAppHarbrBlock(const AdIncident& incident);
};

} // namespace Pipstone
