#pragma once

#include "framework/flux/FluxEvent.h"
#include "profile/missions/MissionData.h"

#include <functional>
#include <span>
#include <vector>

namespace Pipstone {

class Board;

/// One number of the mission data, and its key in the save.
struct MissionField {
    std::string_view Key;
    int BaseMissionData::* Member;
};

/// What an event means for a mission.
enum class MissionStep { None, Advance, Restart };

/// The rule of one kind of mission. Its rewards and the ranges of its targets are in assets/data/missions.json.
struct MissionKind {
    using Rule = std::function<MissionStep(const FluxEvent&, const BaseMissionData&, const Board*)>;
    using TitleParam = std::function<std::string(const BaseMissionData&)>;

    MissionIdentifier ID;
    MissionDifficulty Difficulty;
    /// The numbers that it saves, in order.
    std::vector<MissionField> Fields;
    /// How many steps complete it: this number of its data, or else `FixedGoal`.
    int BaseMissionData::* Goal = nullptr;
    int FixedGoal = 1;
    /// Shows 0/1 until it is complete, although it counts.
    bool HidesCount = false;
    std::vector<TitleParam> Title;
    /// The board is that of the running match, or null.
    std::vector<Rule> Rules;
};

std::span<const MissionKind> MissionKinds();

} // namespace Pipstone
