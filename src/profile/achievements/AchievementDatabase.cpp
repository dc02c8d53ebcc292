#include "profile/achievements/AchievementDatabase.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "config/Hawk.h"

namespace Pipstone {

namespace {

struct AchievementCatalogue {
    AchievementCatalogue()
    {
        for (const AchievementInfo& info : ReadJsonAsset<std::vector<AchievementInfo>>("data/achievements.json")) {
            Entries.Add(info.AchievementType, info);
        }
    }

    AchievementDatabase::Dictionary Entries;
};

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
    for (auto& [type, info] : PerRun<AchievementCatalogue>().Entries) {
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
    return PerRun<AchievementCatalogue>().Entries;
}

} // namespace Pipstone
