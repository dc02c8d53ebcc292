#pragma once

#include "base/Ticks.h"
#include "config/records/BaseRemoteConfig.h"

namespace Pipstone {

/// The coins that each achievement pays, by its place in the catalogue.
struct AchievementConfig : BaseRemoteConfig {
    std::vector<int> Rewards;

    void Describe(JsonArchive& json);
};

/// Prices in coins, by place in each catalogue.
struct CollectablesConfig : BaseRemoteConfig {
    std::vector<int> PortraitCost;
    std::vector<int> BoneCost;
    std::vector<int> BackgroundCost;

    void Describe(JsonArchive& json);
};

/// The daily gift.
struct GiftConfig : BaseRemoteConfig {
    int RewardCoins = 0;
    int HourStep = 0;

    void Describe(JsonArchive& json);
};

/// Whether a completed mission opens the missions screen, and whether more than once a session.
struct MissionConfig : BaseRemoteConfig {
    bool AutoViewEnabled = false;
    bool AutoViewEveryGameEnabled = false;

    void Describe(JsonArchive& json);
};

/// Something that is sold for coins.
struct ShopCoinItem {
    int CoinCost = 0;
    int Amount = 0;

    void Describe(JsonArchive& json);
};

/// What coins can buy besides collectables.
struct ShopConfig : BaseRemoteConfig {
    ShopCoinItem RevealCoinItem;

    void Describe(JsonArchive& json);
};

/// The prize wheel.
struct SpinnerSettings : BaseRemoteConfig {
    bool IsActive = false;
    int SpinMultiplier = 2;
    /// The shipped prizes are in data/records.json alone, so a remote value without them has none.
    std::vector<int> RewardList;
    int MaxSpinCount = 3;

    void Describe(JsonArchive& json);
};

/// The prize wheel within its current cycle.
struct SpinnerData {
    int SpinCount = 0;
    std::vector<int> RewardList;
    /// The UTC midnight that ends the cycle.
    Ticks NextFreeDate = 0;

    /// Starts a cycle.
    void Initialize(const SpinnerSettings& settings);
    /// Counts a spin and multiplies the sector that it won. Throws for a sector that the wheel lacks.
    void OnSpin(int index, int multiplier);

    void Describe(JsonArchive& json);
};

/// The player's own leaderboard scores, with the month and the day that they belong to.
struct LocalScoreData {
    std::int64_t ActiveMonth = 0;
    std::int64_t ActiveDay = 0;
    int MonthlyScore = 0;
    int DailyScore = 0;

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
