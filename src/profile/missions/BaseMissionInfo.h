#pragma once

#include "base/Json.h"
#include "framework/localization/LocalizationKeyEnum.h"
#include "profile/missions/MissionKinds.h"

namespace Pipstone {

struct MissionProgress {
    int Target = 1;
    int Current = 0;

    bool operator==(const MissionProgress&) const = default;
};

/// One entry of the mission catalogue: a kind with its authored values, and its current targets and progress.
class BaseMissionInfo {
public:
    MissionIdentifier ID() const { return m_Kind->ID; }
    MissionDifficulty Difficulty() const { return m_Kind->Difficulty; }
    bool Disabled() const { return m_Disabled; }
    int ExpReward() const { return m_ExpReward; }
    LocalizationKeyEnum Title() const { return KeyFromName(MissionName(ID())); }
    std::vector<std::string> GetTitleParams() const;

    MissionState GetState() const { return m_Data.State; }
    bool IsActive() const { return m_Data.State == MissionState::Active; }
    bool IsDone() const { return m_Data.State == MissionState::Complete || m_Data.State == MissionState::Claimed; }
    bool WasSeen() const { return m_Data.WasSeen; }
    Ticks LastActiveTicks() const { return m_Data.LastActiveTicks; }
    MissionProgress GetProgress() const;

    /// Restores the data from what `GetSaveData` gave. Any other text gives new targets, and an inactive mission.
    void Initialize(std::string_view loadData);
    std::string GetSaveData() const;

    /// Starts afresh with new targets.
    void Activate();
    void Disable();
    void ToggleSeen(bool wasSeen) { m_Data.WasSeen = wasSeen; }
    void OverrideState(MissionState newState) { m_Data.State = newState; }

    /// Counts the event for an active mission; true when the data has changed. `board` is null outside a match.
    bool Evaluate(const FluxEvent& fluxEvent, const Board* board);

    /// Reads the authored values.
    void Describe(JsonArchive& json);

private:
    int Goal() const { return m_Kind->Goal ? m_Data.*m_Kind->Goal : m_Kind->FixedGoal; }
    int DrawTarget(const MissionField& field) const;
    void DrawTargets();

    const MissionKind* m_Kind = nullptr;
    bool m_Disabled = false;
    int m_ExpReward = 0;
    /// The lowest and the highest value of each target, by its key.
    OrderedMap<std::string, std::vector<int>> m_Ranges;
    BaseMissionData m_Data;
};

} // namespace Pipstone
