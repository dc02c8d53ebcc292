#pragma once

#include "base/UDictionary.h"

namespace Pipstone {

/// The numbers are saved and sent.
enum class AchievementType {
    WIN10 = 0,
    WIN50 = 1,
    WIN250 = 2,
    WIN25Classic = 3,
    WIN25Block = 4,
    WIN25Fives = 5,
    WIN10FRIEND = 6,
    WIN50CPU = 7,
    WIN50ONLINE = 8,
    WIN3ROW = 9,
    WIN10ROW = 10,
    EARN2000 = 11,
    EARN10000 = 12,
    EARN50000 = 13,
    COLECTED10GIFTS = 14,
    INVITED_FRIEND = 15,
    CHANGED_USERNAME = 16,
    CHANGED_COUNTRY = 17,
    UNLOCKED_PORTRAIT = 18,
    UNLOCKED_BONES = 19,
    UNLOCKED_BACKGROUND = 20,
    WIN_IN_LESS_FIVE_ROUNDS = 21,
    WIN_IN_ONE_ROUND = 22,
    RATED_APP = 23,
    SAW_REWARDED = 24,
};

/// An achievement only ever moves down this list. `Unlocked` is reached but not yet paid.
enum class AchievementState { Locked = 0, Pending = 1, Unlocked = 2, Claimed = 3 };

/// The player's progress on one achievement.
struct PlayerAchievement {
    Pipstone::AchievementType AchievementType{};
    AchievementState State = AchievementState::Locked;
    int CurrentValue = 0;

    bool IsReached() const { return State == AchievementState::Unlocked || State == AchievementState::Claimed; }

    void Describe(JsonArchive& json)
    {
        json.Field("AchievementType", AchievementType);
        json.Field("State", State);
        json.Field("CurrentValue", CurrentValue);
    }

    bool operator==(const PlayerAchievement&) const = default;
};

using PlayerAchievementsDictionary = UDictionary<AchievementType, PlayerAchievement>;

} // namespace Pipstone
