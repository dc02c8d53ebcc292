#include "base/JsonValue.h"
#include "match/rules/Seeds.h"
#include "match/store/GameState.h"
#include "platform/FirebaseAuth.h"
#include "platform/Reachability.h"
#include "profile/leaderboards/LeaderboardEvents.h"
#include "profile/logs/MatchLogs.h"
#include "services/webapi/GameServicesTracker.h"
#include "services/webapi/OfflinePersistentData.h"
#include "support/MatchTest.h"

namespace Pipstone {

/// With no network, every log ends up in the offline queue, where the test reads it.
class MatchReportsTest : public MatchTest {
protected:
    MatchReportsTest()
    {
        Reachability::Force(false);
        GameServicesTracker::RegisterOfflineKind<LogRoundService>();
        GameServicesTracker::RegisterOfflineKind<LogScoreService>();
        GameServicesTracker::Initialize("en", "device", "app", "1", "http://127.0.0.1:1");
    }

    static void FinishRound(const FluxEvent& ending)
    {
        Dispatcher::Dispatch(ending);
        Dispatcher::Dispatch(GameClosedRoundResults{});
    }

    static std::vector<Json> StoredLogs(const std::string& tag)
    {
        Step(30s);
        const Json stored = Json::parse(ToJson(OfflinePersistentData::Load("OfflineData")));
        std::vector<Json> bodies;
        for (const std::string entry : stored.at("_Requests")) {
            if (entry.starts_with(tag + ";")) {
                bodies.push_back(Json::parse(entry.substr(tag.size() + 1)));
            }
        }
        return bodies;
    }
};

TEST_F(MatchReportsTest, ARoundIsLoggedWithTheSeedThatDealtItUnlessItWasResumed)
{
    SeedVault{.SeedDictionary = {{SeedDifficulty::VeryEasy, {{700}}}}}.Initialize();
    GameParams params = LocalMatch(DominoMode::Draw, 5);
    params.IntroMatch = true;
    Store().InitializeWithParams(params);
    for (int round = 0; round < 3; ++round) {
        FinishRound(GameOverrideEndRound{});
    }

    GameState state{.MaxScore = 100};
    state.SaveState(DealtBoard({.Seed = 40}), false, 0, 0);
    Store().InitializeWithState(state);
    FinishRound(GameOverrideEndRound{});
    FinishRound(GameOverrideEndRound{});

    std::vector<int> seeds;
    for (const Json& log : StoredLogs("Pipstone.LogRoundService")) {
        seeds.push_back(log.at("seed"));
    }
    EXPECT_THAT(seeds, testing::ElementsAre(5, 6, 700, 41));
}

TEST_F(MatchReportsTest, AScoreIsLoggedOnlyForASignedInUser)
{
    Store().InitializeWithParams(LocalMatch(DominoMode::Draw, 5));
    FinishRound(GameDebugOverrideEndGame{});
    FirebaseAuth::Restore({.UserId = "ann"});
    Store().Restart();
    FinishRound(GameDebugOverrideEndGame{.Win = true});
    Store().Restart();

    const auto logs = StoredLogs("Pipstone.LogScoreService");
    ASSERT_EQ(logs.size(), 1U);
    EXPECT_EQ(logs[0].at("fireb_id"), "ann");
    EXPECT_TRUE(Heard<RegisteredScore>().at(0).Winner);
}

} // namespace Pipstone
