/*
 * Checks how finished rounds sort a player into winners and losers. Two tests feed rounds straight
 * to an evaluator that writes into the fixture's data, while the last one sends them through the
 * Dispatcher to the real profiler and reads its saved file.
 */
#include "config/Hawk.h"
#include "profile/Player.h"
#include "profile/classification/UserProfiler.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

class ClassificationTest : public GameTest {
protected:
    ClassificationTest() { Hawk::ForceEasyIntroSeed() = false; }

    void PlayRounds(int won, int lost)
    {
        for (int round = 0; round < won + lost; ++round) {
            // The wins come first and the losses follow.
            const RoundEndedEvent ended{.PlayerWon = round < won};
            Player::RegisterRoundEnd(ended);
            m_Evaluator.Evaluate(ended);
        }
    }

    WinProfileData m_Data;
    UserWinEvaluator m_Evaluator{m_Data};
};

TEST_F(ClassificationTest, ThirtyRoundsFromTheFifthDecideOnceForEachVersion)
{
    PlayRounds(0, 4);
    EXPECT_EQ(m_Data.State, ProfilerState::None);
    // After four rounds that are left out, these 29 stop one short of the thirty.
    PlayRounds(18, 11);
    EXPECT_EQ(m_Data.State, ProfilerState::InProgress);
    // The first of these ends the evaluation with 18 wins in 30, and the other nine must change
    // nothing.
    PlayRounds(0, 10);
    EXPECT_EQ(m_Data.PropertyName, "Winning_Player");
    EXPECT_EQ(m_Data.TotalRounds, 30);

    // A new version starts a fresh evaluation, in which 17 wins in 30 are too few.
    ++Hawk::UserProfilerConfig().WinProfile.Version;
    PlayRounds(17, 13);
    EXPECT_EQ(m_Data.PropertyName, "Losing_Player");
    EXPECT_EQ(m_Data.EvaluationResult, UserWinEvaluatorResult::Loser);
}

TEST_F(ClassificationTest, IntroRoundsDoNotCountAndAShortenedEvaluationStillEnds)
{
    Hawk::ForceEasyIntroSeed() = true;
    PlayRounds(8, 0);
    EXPECT_EQ(m_Data.State, ProfilerState::None);

    Hawk::ForceEasyIntroSeed() = false;
    PlayRounds(10, 0);
    // More than five rounds have been counted by now, so the evaluation must also end when its
    // target has already been passed.
    Hawk::UserProfilerConfig().WinProfile.EvalRounds = 5;
    PlayRounds(1, 0);
    EXPECT_EQ(m_Data.State, ProfilerState::Complete);
}

TEST_F(ClassificationTest, TheProfilerCarriesItsCountAcrossARestart)
{
    for (int run = 0; run < 2; ++run) {
        Hawk::ForceEasyIntroSeed() = false;
        UserProfiler::Create(GlobalStore::Instance());
        for (int round = 0; round < 6; ++round) {
            Dispatcher::Dispatch(RoundEndedEvent{.PlayerWon = true});
        }
        Restart();
    }
    // The first run counts two of its six rounds, as four are left out, and the second counts all
    // six.
    EXPECT_EQ(UserProfilerData::Load("durotar.mat").WinProfileData.RoundsWon, 8);
}

} // namespace
} // namespace Pipstone
