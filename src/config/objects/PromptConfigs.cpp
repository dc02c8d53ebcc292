/*
 * Names the JSON members of the settings that time the app's prompts. Each Describe hands its
 * fields to the archive under fixed keys, and the types with a BaseRemoteConfig call its Describe
 * first, which adds the version that JsonAppRecord compares.
 */
#include "config/objects/PromptConfigs.h"

namespace Pipstone {

void AppRaterConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("MinStarsForStore", MinStarsForStore);
    json.Field("RequiredGames", RequiredGames);
    json.Field("SpecialRequiredGames", SpecialRequiredGames);
}

void AppReviewConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("Victories", Victories);
}

void DesignTrialConfig::Describe(JsonArchive& json)
{
    // With no BaseRemoteConfig there is no version here, to write or to compare.
    json.Field("MinGamesForTrial", MinGamesForTrial);
    json.Field("RequestTrialSessionStep", RequestTrialSessionStep);
}

void GoogleConsent::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    // The keys are part of the stored text, so a renamed one no longer finds its older values.
    json.Field("time_since_last_popup_minutes", TimeSinceLastPopupMinutes);
    json.Field("enabled", Enabled);
}

void IDFAConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("AskOnStartup", AskOnStartup);
    json.Field("SessionsToShow", SessionsToShow);
    json.Field("WinsToShow", WinsToShow);
}

void NotificationsConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("RequiredGames", RequiredGames);
    json.Field("IntervalSec", IntervalSec);
    json.Field("CreationTimeoutMin", CreationTimeoutMin);
    json.Field("FakerTimeoutMin", FakerTimeoutMin);
}

} // namespace Pipstone
