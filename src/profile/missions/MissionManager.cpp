/*
 * Draws a set of missions for each local day, feeds play events to them and saves the result after
 * changes. Initialize must run first: it loads the catalogue, restores the saved state and draws a
 * new set if the stored one no longer holds, and only then starts observing stores and the daily
 * check. The save keeps just identifiers for the set, which are looked up in the catalogue
 * whenever the missions themselves are needed. Events enter through Refresh, while claims and
 * views come through the static methods.
 */
#include "profile/missions/MissionManager.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

constexpr std::string_view FileName = "belatrix.mat";
constexpr Ticks RestBetweenDraws = 7 * TicksPerDay;
constexpr Seconds DayEndCheckInterval = 60s;

void LogMission(AnalyticsEvent event, const BaseMissionInfo& mission)
{
    AnalyticsManager::LogEvent(event, {{AnalyticsParam::VALUE, MissionName(mission.ID())}});
}

} // namespace

MissionCatalogue MissionCatalogue::Load()
{
    return ReadJsonAsset<MissionCatalogue>("data/missions.json");
}

void MissionCatalogue::Describe(JsonArchive& json)
{
    json.Field("BonusReward", BonusReward);
    json.Field("XpBonusReward", XpBonusReward);
    json.Field("AllMissions", AllMissions);
}

// The names are the keys of the save, so a renamed one would no longer find what existing saves
// hold.
void MissionManagerData::Describe(JsonArchive& json)
{
    json.Field("CurrentMissionStart", CurrentMissionStart);
    json.Field("ActiveMissions", ActiveMissions);
    json.Field("BonusClaimed", BonusClaimed);
    json.Field("_SaveDictionary", SaveDictionary);
}

MissionManager& MissionManager::Instance()
{
    return PerRun<MissionManager>();
}

void MissionManager::Initialize(SelectEasy selectEasy, MissionSources sources, MissionCatalogue catalogue)
{
    MissionManager& manager = Instance();
    manager.m_Catalogue = std::move(catalogue);
    manager.LoadMissions();

    const std::size_t storedCount = manager.m_Data.ActiveMissions.size();
    // An empty set needs its own test, since nothing stored and nothing found would count as
    // equal. The sizes differ when the catalogue has lost a stored mission: three identifiers but
    // two missions found means a new set.
    if (storedCount == 0 || manager.HasExpired() || manager.DrawnMissions().size() != storedCount) {
        manager.StartNewMissions(selectEasy);
    }
    manager.ObserveStores(std::move(sources));
    manager.m_Tasks.Run(manager.RenewEveryDay());
}

void MissionManager::LoadMissions()
{
    m_Data = MissionManagerData::Load(FileName);
    // The list is taken out and rebuilt, so Find sees only the missions already accepted: of two
    // with the same identifier the first stays and the second is logged and dropped.
    for (BaseMissionInfo& mission : std::exchange(m_Catalogue.AllMissions, {})) {
        if (Find(mission.ID())) {
            Log::Error("Duplicate mission ID: {0}", MissionName(mission.ID()));
            continue;
        }
        const std::string* stored = m_Data.SaveDictionary.Find(mission.ID());
        mission.Initialize(stored ? *stored : std::string());
        m_Catalogue.AllMissions.push_back(std::move(mission));
    }
}

void MissionManager::ObserveStores(MissionSources sources)
{
    m_CurrentBoard = std::move(sources.CurrentBoard);
    if (sources.Application) {
        sources.Application->RegisterObserver(this);
    }
    // A match store lives for one match, and takes its list of observers with it.
    Dispatcher::OnStoreRegistered().Connect(this, [this, matchStore = std::move(sources.MatchStore)](IStore& store) {
        if (ObservableStore* match = matchStore ? matchStore(store) : nullptr) {
            match->RegisterObserver(this);
        }
    });
}

Task<> MissionManager::RenewEveryDay()
{
    while (true) {
        // Waiting comes first because Initialize has just made the same check. A new set can
        // therefore appear up to about a minute after the day ends.
        co_await Delay(DayEndCheckInterval);
        if (HasExpired()) {
            StartNewMissions(SelectEasy::No);
        }
    }
}

bool MissionManager::HasExpired() const
{
    // The start is a local midnight, so a set begun on Monday at 00:00 still holds at exactly
    // 00:00 on Tuesday and expires just after.
    return m_Data.CurrentMissionStart < Clock::LocalTicks() - TicksPerDay;
}

void MissionManager::StartNewMissions(SelectEasy selectEasy)
{
    m_Data.ActiveMissions.clear();
    m_Data.BonusClaimed = false;
    m_Data.CurrentMissionStart = StartOfDay(Clock::LocalTicks());
    for (BaseMissionInfo& mission : m_Catalogue.AllMissions) {
        mission.Disable();
    }

    SelectMission(MissionDifficulty::Hard);
    SelectMission(MissionDifficulty::Medium);
    SelectMission(MissionDifficulty::Easy, selectEasy);
    // Fills the gap when a difficulty had no candidate. Without a hard mission the first draws
    // give two, the medium top-up makes three and the easy one is skipped. The set can still end
    // up smaller if too few missions have rested.
    for (const auto topUp : {MissionDifficulty::Medium, MissionDifficulty::Easy}) {
        if (std::ssize(m_Data.ActiveMissions) < MissionsPerDay) {
            SelectMission(topUp);
        }
    }
    Save();
}

void MissionManager::SelectMission(MissionDifficulty difficulty, SelectEasy selectEasy)
{
    std::vector<BaseMissionInfo*> candidates;
    for (BaseMissionInfo& mission : m_Catalogue.AllMissions) {
        // A mission last active exactly seven days ago may be drawn again, one from six days ago
        // may not.
        const bool hasRested = mission.LastActiveTicks() <= Clock::LocalTicks() - RestBetweenDraws;
        if (mission.Difficulty() == difficulty && !mission.Disabled() && !mission.IsActive() && hasRested) {
            candidates.push_back(&mission);
        }
    }
    if (candidates.empty()) {
        return;
    }

    // Even for a new player this is only a preference: if PLAY_MATCH is not among the candidates,
    // the pick is random.
    const auto playMatch = std::ranges::find(candidates, MissionIdentifier::PLAY_MATCH, &BaseMissionInfo::ID);
    BaseMissionInfo* chosen =
        selectEasy == SelectEasy::Yes && playMatch != candidates.end() ? *playMatch : Random::Pick(candidates);
    chosen->Activate();
    m_Data.ActiveMissions.push_back(chosen->ID());
}

std::vector<const BaseMissionInfo*> MissionManager::ActiveMissions()
{
    std::vector<const BaseMissionInfo*> missions;
    for (const BaseMissionInfo* mission : Instance().DrawnMissions()) {
        // Inserting after missions of equal difficulty keeps those in the order drawn: medium A,
        // easy, medium B becomes easy, A, B.
        missions.insert(std::ranges::upper_bound(missions, mission->Difficulty(), {}, &BaseMissionInfo::Difficulty),
                        mission);
    }
    return missions;
}

bool MissionManager::HasCompletedMissions()
{
    return std::ranges::count(ActiveMissions(), MissionState::Complete, &BaseMissionInfo::GetState) > 0;
}

Ticks MissionManager::GetTimeRemaining()
{
    // At 18:00 on the set's day this gives six hours. Once the day is over the difference is
    // negative, and zero is returned.
    return std::max<Ticks>(0, SaturatingSubtract(CurrentMissionStart(), Clock::LocalTicks() - TicksPerDay));
}

void MissionManager::Refresh(const FluxEvent& event)
{
    if (!event) {
        return;
    }
    bool changed = false;
    // The function may be empty, and calling an empty std::function throws, here outside the try
    // block.
    const Board* board = m_CurrentBoard ? m_CurrentBoard() : nullptr;
    try {
        for (BaseMissionInfo* mission : DrawnMissions()) {
            if (!mission->IsActive() || !mission->Evaluate(event, board)) {
                continue;
            }
            changed = true;
            if (mission->GetState() == MissionState::Complete && mission->WasSeen()) {
                // Completion makes the mission unseen again, so the next OnMissionsViewed picks it
                // up once more.
                mission->ToggleSeen(false);
                LogMission(AnalyticsEvent::MISSION_COMPLETED, *mission);
            }
        }
    } catch (const std::exception& error) {
        // An exception ends the pass over the remaining missions, but progress already counted is
        // still saved below.
        Log::Error("{}", error.what());
    }
    if (changed) {
        Save();
    }
}

void MissionManager::OnMissionsViewed()
{
    for (const BaseMissionInfo* mission : ActiveMissions()) {
        if (!mission->WasSeen()) {
            // ActiveMissions gives read-only pointers, so the mission is looked up again to change
            // it.
            Instance().Find(mission->ID())->ToggleSeen(true);
            LogMission(AnalyticsEvent::MISSION_VIEWED, *mission);
        }
    }
    Instance().Save();
}

bool MissionManager::ClaimMissionReward(MissionIdentifier claimedID)
{
    for (BaseMissionInfo* mission : Instance().DrawnMissions()) {
        // A claimed mission is no longer Complete, so a second claim returns false and a caller
        // that pays on true pays once.
        if (mission->ID() == claimedID && mission->GetState() == MissionState::Complete) {
            mission->OverrideState(MissionState::Claimed);
            Instance().Save();
            return true;
        }
    }
    return false;
}

void MissionManager::ClaimBonusReward()
{
    Instance().m_Data.BonusClaimed = true;
    Instance().Save();
}

void MissionManager::OverrideMission(int index, MissionIdentifier id)
{
    MissionManager& manager = Instance();
    // The index counts in the sorted list, while the save keeps the order drawn, so the position
    // is turned into an identifier first. An index out of range throws before anything changes, as
    // does an unknown identifier below.
    const MissionIdentifier replaced = ActiveMissions().at(index)->ID();
    BaseMissionInfo* mission = manager.Find(id);
    if (!mission) {
        throw std::invalid_argument("The catalogue has no mission " + MissionName(id));
    }
    // Disabling comes before activating, so that replacing a mission with itself leaves it
    // activated.
    manager.Find(replaced)->Disable();
    std::ranges::replace(manager.m_Data.ActiveMissions, replaced, id);
    mission->Activate();
    manager.Save();
    Dispatcher::QueueEvent(MissionsRefreshEvent{});
}

void MissionManager::DebugSetMissionsComplete()
{
    for (BaseMissionInfo* mission : Instance().DrawnMissions()) {
        mission->OverrideState(MissionState::Complete);
    }
    Instance().m_Data.BonusClaimed = false;
}

void MissionManager::DebugStartNewRandomMissions()
{
    Instance().StartNewMissions(SelectEasy::No);
}

std::vector<BaseMissionInfo*> MissionManager::DrawnMissions()
{
    std::vector<BaseMissionInfo*> missions;
    for (const MissionIdentifier id : m_Data.ActiveMissions) {
        // Identifiers that the catalogue lacks are skipped, which is the difference in size that
        // Initialize looks for.
        if (BaseMissionInfo* mission = Find(id)) {
            missions.push_back(mission);
        }
    }
    return missions;
}

BaseMissionInfo* MissionManager::Find(MissionIdentifier id)
{
    const auto mission = std::ranges::find(m_Catalogue.AllMissions, id, &BaseMissionInfo::ID);
    // Points into the catalogue's vector, so it must not be kept across a change to that list.
    return mission == m_Catalogue.AllMissions.end() ? nullptr : &*mission;
}

void MissionManager::Save()
{
    // Rebuilt from the whole catalogue, not just the day's set, so entries of missions that have
    // left the catalogue disappear with the first save.
    m_Data.SaveDictionary.Clear();
    for (const BaseMissionInfo& mission : m_Catalogue.AllMissions) {
        m_Data.SaveDictionary.Add(mission.ID(), mission.GetSaveData());
    }
    m_Data.Save();
}

} // namespace Pipstone
