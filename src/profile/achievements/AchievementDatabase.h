#pragma once

#include "framework/localization/LocalizationKeyEnum.h"
#include "profile/achievements/PlayerAchievement.h"

#include <span>

namespace Pipstone {

/// What one achievement asks for and what it pays.
struct AchievementInfo {
    Pipstone::AchievementType AchievementType{};
    std::string TitleKey;
    int CoinsReward = 0;
    int TargetValue = 0;
    /// Unlocked by a single action, never counted.
    bool IsBoolean = false;

    LocalizationKeyEnum Title() const { return KeyFromName(TitleKey); }

    void Describe(JsonArchive& json);
};

/// The catalogue of achievements, from assets/data/achievements.json.
class AchievementDatabase {
public:
    using Dictionary = UDictionary<AchievementType, AchievementInfo>;

    /// Replaces the rewards of the first entries, by their place in the catalogue.
    static void Initialize(std::span<const int> rewardArray);
    /// Takes the rewards from the remote configuration again.
    static void Refresh();

    static const Dictionary& AchievementDictionary();
};

} // namespace Pipstone
