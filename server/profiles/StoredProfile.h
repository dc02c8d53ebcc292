#pragma once

#include "base/Json.h"

#include <array>
#include <string>
#include <vector>

namespace Pipstone {

/// A player's progress towards one achievement.
struct AchievementProgress {
    int AchievementType = 0;
    int State = 0;
    int CurrentValue = 0;

    void Describe(JsonArchive& json);
};

/// The JSON texts of the overall, Draw, Block and All Fives statistics.
using StatisticsTexts = std::array<std::string, 4>;

/// The changes that a game uploads. A negative number or an empty text means "unchanged".
struct ProfileReport {
    int Coins = -1;
    int Victories = 0;
    std::string Country;
    int Portrait = -1;
    std::int64_t XP = -1;
    std::vector<int> Portraits;
    std::vector<int> Backgrounds;
    std::vector<int> Bones;
    std::string ID;
    std::string CS;
    StatisticsTexts Statistics;
    std::vector<AchievementProgress> Achievements;
    int RevealUses = -1;

    void Describe(JsonArchive& json);
};

/// The server's copy of a profile, in the form that the game fetches.
struct StoredProfile {
    int Coins = 0;
    std::string Country;
    int Portrait = 0;
    std::vector<std::string> Portraits;
    std::vector<std::string> Bones;
    std::vector<std::string> Backgrounds;
    std::vector<AchievementProgress> Achievements;
    StatisticsTexts Statistics;
    int RevealUses = 0;
    int XP = 0;
    int Victories = 0;

    /// Throws `JsonError` for a report that no game would send.
    void Apply(const ProfileReport& report);

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
