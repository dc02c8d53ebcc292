/*
 * Keeps the catalogue of achievements, read from a JSON asset on first use and held for the rest
 * of the run. Rewards from the configuration can then replace those in the file, and readers get
 * the same dictionary, so they see the change.
 */
#include "profile/achievements/AchievementDatabase.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "config/Hawk.h"

namespace Pipstone {

namespace {

using CatalogueInUse = std::optional<AchievementDatabase::Dictionary>;

AchievementDatabase::Dictionary& Entries()
{
    CatalogueInUse& entries = PerRun<CatalogueInUse>();
    if (!entries) {
        // In place before the file is read, so that a broken one is reported once and play goes on without
        // achievements.
        entries.emplace();
        for (const AchievementInfo& info : ReadJsonAsset<std::vector<AchievementInfo>>("data/achievements.json")) {
            entries->Add(info.AchievementType, info);
        }
    }
    return *entries;
}

} // namespace

void AchievementInfo::Describe(JsonArchive& json)
{
    json.Field("AchievementType", AchievementType);
    json.Field("TitleKey", TitleKey);
    json.Field("CoinsReward", CoinsReward);
    json.Field("TargetValue", TargetValue);
    json.Field("IsBoolean", IsBoolean);
}

void AchievementDatabase::Initialize(std::span<const int> rewardArray)
{
    auto reward = rewardArray.begin();
    // Rewards are matched by position in the dictionary's order, not by type. With two rewards and
    // three achievements, the third keeps the reward it had, and surplus rewards are ignored.
    for (auto& [type, info] : Entries()) {
        if (reward != rewardArray.end()) {
            info.CoinsReward = *reward++;
        }
    }
}

void AchievementDatabase::Refresh()
{
    Initialize(Hawk::AchievementConfig().Rewards);
}

const AchievementDatabase::Dictionary& AchievementDatabase::AchievementDictionary()
{
    return Entries();
}

} // namespace Pipstone
