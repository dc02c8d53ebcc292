#pragma once

#include "config/records/BaseRemoteConfig.h"

namespace Pipstone {

/// App-open ads. A negative first session means never.
struct AppOpenAdConfig {
    int ColdStartMinSession = 1;
    int BackgroundMinSession = 1;
    int ColdStartTimeout = 8;
    int BackgroundTimeToShowMin = 1;

    void Describe(JsonArchive& json);
};

/// The pacing of interstitials.
struct IntAdConfig {
    int MinGames = 3;
    int GameInterval = 1;
    int InterstitialAIRoundStep = 3;
    int RoundTimeoutSec = 120;

    void Describe(JsonArchive& json);
};

/// When banners begin.
struct BannerAdConfig {
    int MinGames = 0;
    int MinSessions = 0;
    bool ForceGetSize = false;

    void Describe(JsonArchive& json);
};

/// What a rewarded ad pays.
struct RewardedAdConfig {
    int RewardCoins = 2;

    void Describe(JsonArchive& json);
};

/// Whether there are ads at all, and the pacing of each format.
struct AdsConfig : BaseRemoteConfig {
    bool Active = false;
    AppOpenAdConfig AppOpenAd;
    IntAdConfig IntAd;
    BannerAdConfig BannerAd;
    RewardedAdConfig RewardedAd;

    void Describe(JsonArchive& json);
};

/// The cap of interstitials in a window of time. Less than an hour means no cap.
struct AdSessionConfig {
    int DurationHours = 0;
    int MaxInts = 0;

    void Describe(JsonArchive& json);
};

/// The attribution networks whose players count as campaign players, and what differs for those.
struct AdjustCampaignConfig : BaseRemoteConfig {
    std::vector<std::string> Networks;
    int IntRoundStep = 0;
    int LobbyTimeoutSec = 0;

    void Describe(JsonArchive& json);
};

/// The settings of an ad-quality service.
struct AppHarbrConfig : BaseRemoteConfig {
    bool Enabled = false;
    int InterstitialTimeLimit = 0;
    bool MuteSounds = false;
    bool ReportIncidents = false;
    bool ReportBlocks = false;

    void Describe(JsonArchive& json);
};

/// Which mediation partners are started.
struct MediationConfig : BaseRemoteConfig {
    bool AmazonEnabled = false;
    bool PubmaticEnabled = false;

    void Describe(JsonArchive& json);
};

/// One price floor.
struct AdKeyValue {
    int Value = 0;
    /// 1 marks the row at which a new player starts, unless another lists their country.
    int Default = 0;
    float Floor = 0;
    std::vector<std::string> Countries;

    void Describe(JsonArchive& json);
};

/// A shift of a new player's first floor.
struct KvpModifiers {
    std::string Type;
    std::int16_t Value = 0;
    std::string CompareValue;

    void Describe(JsonArchive& json);
};

/// The price floors of one platform, highest first.
struct PlatformKvpConfig {
    std::string BannerKey;
    std::string IntKey;
    std::string RewardedKey;
    std::vector<KvpModifiers> Modifiers;
    std::vector<AdKeyValue> BannerFloors;
    std::vector<AdKeyValue> InterstitialFloors;
    std::vector<AdKeyValue> RewardedFloors;

    void Describe(JsonArchive& json);
};

/// A step of the floors after some time without a change.
struct AdTimeout {
    int TimeoutHours = 0;
    std::int16_t FloorStep = 0;

    void Describe(JsonArchive& json);
};

/// The price floors of ad requests.
struct AdKvpConfig : BaseRemoteConfig {
    PlatformKvpConfig Android;
    PlatformKvpConfig iOS;
    int CountryTimeoutSec = 5;
    std::vector<AdTimeout> AdTimeouts;

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
