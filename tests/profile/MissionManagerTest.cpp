/*
 * Plays through a day of missions on a clock that the tests move by hand, and checks what a
 * restart, a new day, a changed catalogue and a new match store do to the active set. Each test
 * initializes the manager itself, and again after a restart. SavedSet and Difficulties copy the
 * set into plain values, so that it can be compared with what a later run loads.
 */
#include "profile/missions/MissionManager.h"

#include "match/store/DominoStore.h"
#include "shell/events/GlobalEvents.h"
#include "shell/startup/StartupSteps.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using enum MissionIdentifier;
using enum MissionDifficulty;
using testing::ElementsAre;

class MissionManagerTest : public GameTest {
protected:
    static std::vector<std::string> SavedSet()
    {
        std::vector<std::string> texts;
        for (const BaseMissionInfo* mission : MissionManager::ActiveMissions()) {
            // Name and save data together make the comparison cover the choice of missions, their
            // order and their progress.
            texts.push_back(MissionName(mission->ID()) + mission->GetSaveData());
        }
        return texts;
    }

    static std::vector<MissionDifficulty> Difficulties()
    {
        std::vector<MissionDifficulty> difficulties;
        for (const BaseMissionInfo* mission : MissionManager::ActiveMissions()) {
            difficulties.push_back(mission->Difficulty());
        }
        return difficulties;
    }

    void RestartMissions()
    {
        Restart();
        MissionManager::Initialize(SelectEasy::No, StartupSteps::StoresOfMissions());
    }
};

TEST_F(MissionManagerTest, TheDaysSetKeepsItsProgressUntilLocalMidnight)
{
    MissionManager::Initialize(SelectEasy::Yes, StartupSteps::StoresOfMissions());
    EXPECT_THAT(Difficulties(), ElementsAre(Easy, Medium, Hard));
    // Twelve hours to midnight means that the test's clock starts at noon.
    EXPECT_EQ(MissionManager::GetTimeRemaining(), 12 * TicksPerHour);
    EXPECT_FALSE(MissionManager::ClaimMissionReward(PLAY_MATCH));

    Dispatcher::Dispatch(GameEndedEvent{});
    const std::vector<std::string> set = SavedSet();
    // Two minutes of the day are left, so the restarted manager must load the same set rather than
    // draw a new one.
    Clock::Skip(11h + 58min);
    RestartMissions();
    EXPECT_EQ(SavedSet(), set);
    EXPECT_TRUE(MissionManager::HasCompletedMissions());

    EXPECT_TRUE(MissionManager::ClaimMissionReward(PLAY_MATCH));
    MissionManager::ClaimBonusReward();
    RestartMissions();
    EXPECT_FALSE(MissionManager::ClaimMissionReward(PLAY_MATCH));
    EXPECT_TRUE(MissionManager::BonusClaimed());

    // One minute past midnight, the remaining time stands at zero until a step lets the manager
    // renew the set. About 23 hours and 58 minutes then remain.
    Clock::Skip(3min);
    EXPECT_EQ(MissionManager::GetTimeRemaining(), 0);
    Step(61s);
    EXPECT_FALSE(MissionManager::BonusClaimed());
    EXPECT_EQ(std::ranges::count_if(MissionManager::AllMissions(), &BaseMissionInfo::IsActive), 3);
    EXPECT_GT(MissionManager::GetTimeRemaining(), 23 * TicksPerHour);
}

TEST_F(MissionManagerTest, AChangedCatalogueDropsTheSetAndTopsUpWhatIsMissing)
{
    MissionManager::Initialize(SelectEasy::Yes, StartupSteps::StoresOfMissions());
    Restart();
    // The repeated and the disabled entry drop out, which leaves three missions. None of them is
    // hard, so a second medium one takes the third place.
    MissionManager::Initialize(SelectEasy::No, StartupSteps::StoresOfMissions(),
                               FromJson<MissionCatalogue>(R"({"AllMissions": [
        {"ID": "PLAY_MATCH"}, {"ID": "PLAY_MATCH"}, {"ID": "END_ROUND_DOUBLE_HAND"},
        {"ID": "BLOCK_ADV", "_Ranges": {"TargetCount": [2, 2]}}, {"ID": "WIN_ROUND_START_ZERO", "_Disabled": true}]})"));

    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Duplicate mission ID: PLAY_MATCH")));
    EXPECT_THAT(Difficulties(), ElementsAre(Easy, Medium, Medium));
}

TEST_F(MissionManagerTest, ItFollowsEachNewMatchStore)
{
    MissionManager::Initialize(SelectEasy::No, StartupSteps::StoresOfMissions(),
                               FromJson<MissionCatalogue>(R"({"AllMissions": [
        {"ID": "BLOCK_ADV", "_Ranges": {"TargetCount": [2, 2]}}]})"));
    for (int match = 0; match < 2; ++match) {
        EXPECT_FALSE(MissionManager::HasCompletedMissions());
        // Each match supplies one of the two skips needed. A manager still bound to the first,
        // disposed store would miss the second.
        const Ref<DominoStore> store = SceneObject::Create("Match")->AddComponent<DominoStore>();
        store->EmitChanges(GameAdvInformSkip{});
        store->Dispose();
    }
    EXPECT_TRUE(MissionManager::HasCompletedMissions());
}

} // namespace
} // namespace Pipstone
