#pragma once

#include "base/Ticks.h"

#include <string>

namespace Pipstone {

// The numbers of these enumerations are saved.

enum class MissionDifficulty { Easy = 0, Medium = 1, Hard = 2 };

enum class MissionState { Inactive = 0, Active = 1, Complete = 2, Claimed = 3 };

enum class MissionIdentifier {
    PLAY_MATCH = -1,
    ROUNDS_NO_DRAW = 0,
    WIN_MATCH_TIME = 1,
    PLAY_ROUNDS = 2,
    WIN_MATCH_POINTS = 3,
    WIN_ROUND_POINTS = 4,
    ALLFIVES_TEN_X_MOVES = 5,
    ALLFIVES_POINTS_MOVE = 6,
    WIN_SEQ_ROUNDS = 7,
    WIN_SEQ_MATCHES = 8,
    DRAW_BONE_NUMBER = 9,
    PLAY_BONE_NUMBER = 10,
    DEFEAT_BOT_MODE = 11,
    PLAY_BONE = 12,
    WIN_MATCH_SEQ = 13,
    BLOCK_ADV = 14,
    WIN_ROUND_ADV_BONES = 15,
    WIN_MATCH_ROUNDS = 16,
    BLOCK_ADV_SAME_MATCH = 17,
    ALLFIVES_TWENTY_X_MOVES = 18,
    WIN_ROUNDS_WITH_SCORE = 19,
    END_ROUND_DOUBLE_HAND = 20,
    WIN_BLOCK_ROUND_ADV_BONES = 21,
    WIN_ROUND_NO_DOUBLES = 22,
    WIN_ROUND_NOBONE_ADV5BONE = 23,
    WIN_ROUND_LASTMOVE_DOUBLE = 24,
    PLAY_BONE_TIMES_MATCH = 25,
    END_ROUND_WITH_ZERO = 26,
    WIN_ROUND_ADV_NO_DOUBLES = 27,
    WIN_ROUND_SEQ_ALLFIVES_SCORE = 28,
    WIN_ROUND_START_ZERO = 29,
};

/// The enumerator's name, which is also the key of the mission's title.
std::string MissionName(MissionIdentifier id);

/// The targets and the progress of one mission. Each kind uses, and saves, only a few of the numbers.
struct BaseMissionData {
    /// A kind that was active in the last week is not drawn. Nothing sets it yet.
    Ticks LastActiveTicks = 0;
    MissionState State = MissionState::Inactive;
    bool WasSeen = false;

    int Count = 0;
    int TargetCount = 0;
    int TargetNumber = 0;
    int TargetMode = 0;
    int TargetBone = 0;
    int TargetPoints = 0;
    int TargetScore = 0;
    int TargetMinutes = 0;
    int TargetRounds = 0;
    int RoundCount = 0;
    int BoneCount = 0;
};

} // namespace Pipstone
