/*
 * Defines the events whose names and parameters are fixed, so that callers pass plain values and
 * cannot misspell a key. The methods build a parameter list and end in one of the two LogEvent
 * overloads. An event named by text is sent under that name, whatever the tables hold. One named
 * by an enumerator depends on the table in the asset and is dropped when it has no entry there.
 */
#include "base/EnumNames.h"
#include "services/analytics/AnalyticsManager.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

using Event = AnalyticsEvent;
using Param = AnalyticsParam;

// Keys shared by several events below. Changing one renames the parameter in all the events that
// use it.
constexpr const char* CurrencyName = "virtual_currency_name";
constexpr const char* ValueNumber = "value_number";
constexpr const char* LevelNumber = "level_number";
constexpr const char* Placement = "placement";

// The keys are text, so these parameters do not depend on the table. Both impression events share
// them.
LoggerParameters ParametersOf(const AnalyticsManager::PaidImpression& impression)
{
    // Nothing is scaled here, so AdValue must already be in micros, as the key says: 1.5 units of
    // the currency are 1500000.
    return {{"valuemicros", impression.AdValue},
            {"currency", impression.CurrencyCode},
            {"precision", impression.Precision},
            {"adunitid", impression.AdUnit},
            {"network", impression.Network}};
}

// The keys are enumerated, so a field whose key has no name in the table is left out while the
// others are still sent. A field with an empty value is not left out.
LoggerParameters ParametersOf(const AnalyticsManager::AdIncident& incident)
{
    return {{Param::NETWORK, incident.Network},          {Param::AD_UNIT, incident.AdUnit},
            {Param::CREATIVE_ID, incident.CreativeID},   {Param::FORMAT, incident.AdFormat},
            {Param::BLOCK_REASON, incident.BlockReason}, {Param::REPORT_REASON, incident.ReportReason},
            {Param::RESULT, incident.AnalyzeResult}};
}

} // namespace

void AnalyticsManager::LogFirebaseLTV(const PaidImpression& impression)
{
    // Has the same parameters as LogLVTFirebase but a fixed name, so this one goes out even when
    // the table lacks PAID_AD_IMPRESSION.
    LogEvent("paid_ad_impression", ParametersOf(impression));
}

void AnalyticsManager::LogLVTFirebase(const PaidImpression& impression)
{
    LogEvent(Event::PAID_AD_IMPRESSION, ParametersOf(impression));
}

void AnalyticsManager::LogFirebaseCurrencyEarned(const std::string& type, std::int64_t amount,
                                                 const std::string& placement, const std::string& source, int level)
{
    // The amount goes out under "value_number" and the currency's type under the shared name key,
    // as in the spending event, so the two can be compared.
    LogEvent("earn_virtual_currency", {{CurrencyName, type},
                                       {ValueNumber, amount},
                                       {Placement, placement},
                                       {"source", source},
                                       {LevelNumber, level}});
}

void AnalyticsManager::LogFirebaseCurrencySpent(const std::string& itemName, const std::string& currency,
                                                std::int64_t amount, int level)
{
    LogEvent("spend_virtual_currency",
             {{"item_name", itemName}, {CurrencyName, currency}, {ValueNumber, amount}, {LevelNumber, level}});
}

void AnalyticsManager::LogFirebaseLevelStarted(bool isDaily, int levelNumber)
{
    // Daily levels send nothing, neither here nor on completion. The events for failing and
    // retrying take no such flag, so their callers have to decide.
    if (!isDaily) {
        LogEvent("level_start", {{LevelNumber, levelNumber}});
    }
}

void AnalyticsManager::LogFirebaseLevelCompleted(bool isDaily, int levelNumber)
{
    if (!isDaily) {
        LogEvent("level_completed", {{LevelNumber, levelNumber}});
    }
}

void AnalyticsManager::LogFirebaseLevelFailed(int levelNumber)
{
    LogEvent("level_fail", {{LevelNumber, levelNumber}});
}

void AnalyticsManager::LogFirebaseLevelRetry(int levelNumber)
{
    LogEvent("level_retry", {{LevelNumber, levelNumber}});
}

void AnalyticsManager::LogFirebaseRewardAvailable(const std::string& placement, int levelNumber)
{
    LogEvent("rewarded_available", {{Placement, placement}, {LevelNumber, levelNumber}});
}

void AnalyticsManager::LogFirebaseRewardedOptIn(const std::string& placement, int levelNumber)
{
    // The level goes out as text here, but as a number in the other rewarded events: level 12 is
    // recorded as "12". Whoever reads the journal must accept both.
    LogEvent("rewarded_opt_in", {{Placement, placement}, {LevelNumber, std::to_string(levelNumber)}});
}

void AnalyticsManager::LogFirebaseRewardedCompleted(const std::string& placement, int levelNumber)
{
    LogEvent("rewarded_completed", {{Placement, placement}, {LevelNumber, levelNumber}});
}

void AnalyticsManager::LogFirebaseRewardedFailed(const std::string& placement, int levelNumber)
{
    LogEvent("rewarded_failed", {{Placement, placement}, {LevelNumber, levelNumber}});
}

void AnalyticsManager::LogFirebaseTutorialStart()
{
    LogEvent("tutorial_begin");
}

void AnalyticsManager::LogFirebaseTutorialEnd()
{
    LogEvent("tutorial_complete");
}

void AnalyticsManager::LogCurrencyEarned(std::int64_t amount, const std::string& type)
{
    // Both the event and its parameters are named by the table, unlike LogFirebaseCurrencyEarned,
    // which uses fixed text. Without an entry for the event, nothing is sent.
    LogEvent(Event::FIREBASE_EARN_VIRTUAL_CURRENCY,
             {{Param::FIREBASE_VIRTUAL_CURRENCY_NAME, type}, {Param::FIREBASE_VALUE, amount}});
}

void AnalyticsManager::LogLVT(const std::string& origin, const std::string& currency, const std::string& precision,
                              std::int64_t amount)
{
    // The precision travels under the TYPE parameter. Three of the arguments are strings, so the
    // compiler does not notice when a caller swaps them.
    LogEvent(Event::LVT,
             {{Param::CURRENCY, currency}, {Param::ORIGIN, origin}, {Param::TYPE, precision}, {Param::VALUE, amount}});
}

void AnalyticsManager::LogIDFA(const std::string& answer)
{
    // The event is enumerated but its key is text, so the value is kept even when the table has no
    // name for such a parameter.
    LogEvent(Event::IDFA_STATUS, {{"value", answer}});
}

void AnalyticsManager::LogConnectionStatus(bool isOnline)
{
    // The state is sent as one of two fixed words, not as a boolean, so readers of the journal
    // must compare text.
    LogEvent(Event::CONNECTION_STATUS, {{"value", isOnline ? "ONLINE" : "OFFLINE"}});
}

void AnalyticsManager::LogOpenFromPush(const std::string& from)
{
    LogEvent(Event::LOCAL_PUSH, {{Param::ID, from}});
}

void AnalyticsManager::LogPushPermission(PUSH_PERMISSION state, int count, int level)
{
    // The count is folded into two of the values. If EnumName gives INTENTION_YES, a count of 2 at
    // level 15 sends that name as the status, "INTENTION_YES_2" as the type and "2_15" as the
    // level ID.
    LogEvent(Event::PUSH_PERMISSION, {{Param::STATUS, EnumName(state)},
                                      {Param::TYPE, fmt::format("{}_{}", EnumName(state), count)},
                                      {Param::LEVEL_ID, fmt::format("{}_{}", count, level)}});
}

void AnalyticsManager::LogAppRater(APPRATER action, int stars)
{
    // Only STARS uses the star count; the other actions ignore it. There is no default case, so a
    // new enumerator sends nothing until it gets its own case, and compilers can warn about it.
    switch (action) {
    case APPRATER::CLOSED:
        LogEvent(Event::APPRATER_CLOSED);
        break;
    case APPRATER::STARS:
        LogEvent(Event::APPRATER_STARS, {{Param::VALUE, stars}});
        break;
    case APPRATER::OPEN_STORE:
        LogEvent(Event::APPRATER_OPENSTORE);
        break;
    case APPRATER::FEEDBACK:
        LogEvent(Event::APPRATER_FEEDBACK);
        break;
    }
}

void AnalyticsManager::LogContactUs(CONTACT_US_ORIGIN origin)
{
    // The value sent comes from the enumerator's name, so renaming an enumerator changes the
    // recorded data.
    LogEvent(Event::CONTACT_US, {{Param::ORIGIN, EnumName(origin)}});
}

void AnalyticsManager::LogPrivatySetting()
{
    LogEvent(Event::PRIVACY_SETTINGS);
}

void AnalyticsManager::LogShareApp()
{
    LogEvent(Event::SHARE);
}

void AnalyticsManager::LogAppHarbrInitialization(bool success, const std::string& error)
{
    // The error is sent along with a success too, so callers normally pass an empty text then.
    LogEvent(Event::APP_HARBR_INIT, {{Param::STATUS, success ? "Success" : "Error"}, {Param::ERROR, error}});
}

void AnalyticsManager::LogAppHarbrIncident(const AdIncident& incident)
{
    // Sends the same parameters as LogAppHarbrBlock; only the event's name tells the two apart.
    LogEvent(Event::APP_HARBR_INCIDENT, ParametersOf(incident));
}

void AnalyticsManager::LogAppHarbrBlock(const AdIncident& incident)
{
    LogEvent(Event::APP_HARBR_BLOCK, ParametersOf(incident));
}

} // namespace Pipstone
