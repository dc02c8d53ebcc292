/*
 * Maps the settings for rewards, prices and the prize wheel to JSON members, and runs the wheel's
 * cycle. SpinnerData works on its own copy of the prizes, so spins raise the copy and leave the
 * settings as they were. OnSpin needs that copy filled, by Initialize or from JSON.
 */
#include "config/objects/RewardConfigs.h"

#include "base/Clock.h"
#include "base/Numbers.h"

namespace Pipstone {

void AchievementConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("Rewards", Rewards);
}

void CollectablesConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("PortraitCost", PortraitCost);
    json.Field("BoneCost", BoneCost);
    json.Field("BackgroundCost", BackgroundCost);
}

void GiftConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("RewardCoins", RewardCoins);
    json.Field("HourStep", HourStep);
}

void MissionConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("AutoViewEnabled", AutoViewEnabled);
    json.Field("AutoViewEveryGameEnabled", AutoViewEveryGameEnabled);
}

void ShopCoinItem::Describe(JsonArchive& json)
{
    json.Field("CoinCost", CoinCost);
    json.Field("Amount", Amount);
}

void ShopConfig::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("RevealCoinItem", RevealCoinItem);
}

void SpinnerSettings::Describe(JsonArchive& json)
{
    BaseRemoteConfig::Describe(json);
    json.Field("_IsActive", IsActive);
    json.Field("_SpinMultiplier", SpinMultiplier);
    json.Field("_RewardList", RewardList);
    json.Field("_MaxSpinCount", MaxSpinCount);
}

void SpinnerData::Initialize(const SpinnerSettings& settings)
{
    // NextFreeDate keeps its old value until the first spin of the new cycle.
    SpinCount = 0;
    RewardList = settings.RewardList;
}

void SpinnerData::OnSpin(int index, int multiplier)
{
    // A bad index throws here, before anything has changed.
    int& reward = RewardList.at(index);
    // The product stays in the list, so with a multiplier of 2 a prize of 50 becomes 100, and 200
    // when won again.
    reward = SaturatingMultiply(reward, multiplier);
    SpinCount = SaturatingAdd(SpinCount, 1);
    // Only the first spin sets the end: made at 15:00 UTC, it gives the coming midnight, which
    // later spins do not move.
    if (SpinCount == 1) {
        NextFreeDate = StartOfDay(Clock::UtcTicks()) + TicksPerDay;
    }
}

void SpinnerData::Describe(JsonArchive& json)
{
    json.Field("_SpinCount", SpinCount);
    json.Field("_RewardList", RewardList);
    json.Field("_NextFreeDate", NextFreeDate);
}

void LocalScoreData::Describe(JsonArchive& json)
{
    json.Field("ActiveMonth", ActiveMonth);
    json.Field("ActiveDay", ActiveDay);
    json.Field("MonthlyScore", MonthlyScore);
    json.Field("DailyScore", DailyScore);
}

} // namespace Pipstone
