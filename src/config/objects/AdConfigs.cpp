/*
 * Ties the ad settings to JSON by giving an archive the key and the member for each value. Configs
 * derived from BaseRemoteConfig describe the base first and then their own members, while the
 * plain structs are parts that appear inside them or stand alone. The strings are the keys of the
 * format, so a member can be renamed freely but a changed key no longer matches existing JSON.
 * Nothing here checks ranges, so code that uses the values must allow for whatever the JSON holds.
 */
#include "config/objects/AdConfigs.h"

namespace Pipstone {

void AppOpenAdConfig::Describe(JsonArchive& json)
{
    json.Field("ColdStartMinSession", ColdStartMinSession);
    json.Field("BackgroundMinSession", BackgroundMinSession);
    json.Field("ColdStartTimeout", ColdStartTimeout);
    json.Field("BackgroundTimeToShowMin", BackgroundTimeToShowMin);
}

void IntAdConfig::Describe(JsonArchive& json)
{
    json.Field("MinGames", MinGames);
    json.Field("GameInterval", GameInterval);
    json.Field("InterstitialAIRoundStep", InterstitialAIRoundStep);
    json.Field("RoundTimeoutSec", RoundTimeoutSec);
}

void BannerAdConfig::Describe(JsonArchive& json)
{
    json.Field("MinGames", MinGames);
    json.Field("MinSessions", MinSessions);
    json.Field("ForceGetSize", ForceGetSize);
}

void RewardedAdConfig::Describe(JsonArchive& json)
{
    json.Field("RewardCoins", RewardCoins);
}

void AdsConfig::Describe(JsonArchive& json)
{
    // This Describe hides the one of the base, so without the explicit call the base's own fields
    // would be left out.
    BaseRemoteConfig::Describe(json);
    json.Field("Active", Active);
    json.Field("AppOpenAd", AppOpenAd);
    json.Field("IntAd", IntAd);
    json.Field("BannerAd", BannerAd);
    json.Field("RewardedAd", RewardedAd);
}

void AdSessionConfig::Describe(JsonArchive& json)
{
    json.Field("DurationHours", DurationHours);
    json.Field("MaxInts", MaxInts);
}

void AdjustCampaignConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("Networks", Networks);
    json.Field("IntRoundStep", IntRoundStep);
    json.Field("LobbyTimeoutSec", LobbyTimeoutSec);
}

void AppHarbrConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    // These keys are in lower case with underscores, unlike those of the other configs, so they
    // cannot be derived from the member names.
    json.Field("enabled", Enabled);
    json.Field("interstitial_time_limit", InterstitialTimeLimit);
    json.Field("mute_sounds", MuteSounds);
    json.Field("report_incidents", ReportIncidents);
    json.Field("report_blocks", ReportBlocks);
}

void MediationConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("AmazonEnabled", AmazonEnabled);
    json.Field("PubmaticEnabled", PubmaticEnabled);
}

void AdKeyValue::Describe(JsonArchive& json)
{
    json.Field("Value", Value);
    // An integer and not a bool, so the JSON carries 1 or 0 here.
    json.Field("Default", Default);
    json.Field("Floor", Floor);
    json.Field("Countries", Countries);
}

void KvpModifiers::Describe(JsonArchive& json)
{
    json.Field("Type", Type);
    json.Field("Value", Value);
    json.Field("CompareValue", CompareValue);
}

void PlatformKvpConfig::Describe(JsonArchive& json)
{
    json.Field("BannerKey", BannerKey);
    json.Field("IntKey", IntKey);
    json.Field("RewardedKey", RewardedKey);
    json.Field("Modifiers", Modifiers);
    // The order of the rows has a meaning, highest floor first, and nothing here sorts them.
    json.Field("BannerFloors", BannerFloors);
    json.Field("InterstitialFloors", InterstitialFloors);
    json.Field("RewardedFloors", RewardedFloors);
}

void AdTimeout::Describe(JsonArchive& json)
{
    json.Field("TimeoutHours", TimeoutHours);
    json.Field("FloorStep", FloorStep);
}

void AdKvpConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    // Both platforms travel in one config and in the same shape; choosing between them is left to
    // the code that uses it.
    json.Field("Android", Android);
    json.Field("iOS", iOS);
    json.Field("CountryTimeoutSec", CountryTimeoutSec);
    json.Field("AdTimeouts", AdTimeouts);
}

} // namespace Pipstone
