#pragma once

#include "base/Task.h"
#include "base/UDictionary.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "framework/flux/Dispatcher.h"
#include "framework/flux/Observer.h"
#include "profile/missions/BaseMissionInfo.h"

#include <functional>

namespace Pipstone {

/// The authored missions, from assets/data/missions.json.
struct MissionCatalogue {
    std::vector<BaseMissionInfo> AllMissions;
    int BonusReward = 0;
    int XpBonusReward = 0;

    static MissionCatalogue Load();

    void Describe(JsonArchive& json);
};

/// The day's set, and the data of every kind.
struct MissionManagerData : PersistentDataHelper<MissionManagerData> {
    /// The local midnight at which the set's day began.
    Ticks CurrentMissionStart = 0;
    /// In the order in which they were drawn.
    std::vector<MissionIdentifier> ActiveMissions;
    bool BonusClaimed = false;
    UDictionary<MissionIdentifier, std::string> SaveDictionary;

    void Describe(JsonArchive& json);
};

/// Whether the easy mission of a new set is simply to play a match, as suits a new player.
enum class SelectEasy { No, Yes };

/// Where the events of play come from. The stores are built on the missions, so start-up hands them over.
struct MissionSources {
    /// The store of the whole run.
    ObservableStore* Application = nullptr;
    /// The store of a match that has just registered, or null for a store of another kind.
    std::function<ObservableStore*(IStore&)> MatchStore;
    /// The board of the match under way, or null.
    std::function<const Board*()> CurrentBoard;
};

/// Draws three missions for every local day, and counts the events of play towards them. It pays nothing.
class MissionManager : public IObserver {
public:
    static constexpr int MissionsPerDay = 3;

    static void Initialize(SelectEasy selectEasy, MissionSources sources,
                           MissionCatalogue catalogue = MissionCatalogue::Load());

    /// The day's set, easiest first. Empty before `Initialize`.
    static std::vector<const BaseMissionInfo*> ActiveMissions();
    static const std::vector<BaseMissionInfo>& AllMissions() { return Instance().m_Catalogue.AllMissions; }
    static int BonusReward() { return Instance().m_Catalogue.BonusReward; }
    static int XpBonusReward() { return Instance().m_Catalogue.XpBonusReward; }
    static bool BonusClaimed() { return Instance().m_Data.BonusClaimed; }
    /// Tells one day's set from another.
    static Ticks CurrentMissionStart() { return Instance().m_Data.CurrentMissionStart; }
    /// Whether a mission waits to be claimed.
    static bool HasCompletedMissions();
    static Ticks GetTimeRemaining();

    static void OnMissionsViewed();
    /// Marks a complete mission of the day's set as claimed. False when there is nothing to pay for.
    static bool ClaimMissionReward(MissionIdentifier claimedID);
    static void ClaimBonusReward();

    // For developers

    /// Puts a mission, with new targets, in place of the one at `index` of `ActiveMissions`.
    static void OverrideMission(int index, MissionIdentifier id);
    static void DebugSetMissionsComplete();
    static void DebugStartNewRandomMissions();

    void Refresh(const FluxEvent& event) override;

private:
    static MissionManager& Instance();

    void LoadMissions();
    void ObserveStores(MissionSources sources);
    Task<> RenewEveryDay();
    bool HasExpired() const;
    void StartNewMissions(SelectEasy selectEasy);
    void SelectMission(MissionDifficulty difficulty, SelectEasy selectEasy = SelectEasy::No);
    /// The day's set in the order in which it was drawn.
    std::vector<BaseMissionInfo*> DrawnMissions();
    BaseMissionInfo* Find(MissionIdentifier id);
    void Save();

    MissionCatalogue m_Catalogue;
    MissionManagerData m_Data;
    std::function<const Board*()> m_CurrentBoard;
    TaskScope m_Tasks;
};

} // namespace Pipstone
