#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "match/store/DominoStore.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "shell/events/GlobalEvents.h"
#include "support/EventRecorder.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

class ResultsTest : public StartedGameTest {
protected:
    ResultsTest() { Hawk::MissionConfig().AutoViewEnabled = false; }

    static void Finish(MatchType matchType, bool won)
    {
        DominoStore::Instance()->InitializeWithParams(
            {.MatchType = matchType, .MatchParams = MatchParams{.P2Name = "Davi", .MaxScore = 100}});
        Dispatcher::Dispatch(GameDebugOverrideEndGame{.Win = won});
        Open(matchType == MatchType::RemoteRandom ? ScreenID::BetGameResults : ScreenID::NoBetGameResults);
    }

    static bool IsWaitingForAnAnswer() { return NavigationStore::Instance()->IsPanelActive(PanelID::Rematch); }
    std::size_t Restarts() const { return m_Events.Heard<OnGameRestartEvent>().size(); }

    EventRecorder m_Events;
};

TEST_F(ResultsTest, AWinPaysOnceEvenWhenAScreenOpensOverIt)
{
    Finish(MatchType::RemoteRandom, true);
    EXPECT_EQ(TextOf("CoinsValueLabel"), "+200");
    Step(1.5s);
    Open(ScreenID::LevelUp);
    Tap("ContinueButton");
    Step(10s);
    Tap("HomeButton");
    ASSERT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(Player::Coins(), 1200);
    EXPECT_EQ(Player::Experience(), 10);
}

TEST_F(ResultsTest, ALossPaysALittleExperienceWhichCanRaiseTheLevel)
{
    Player::AddExperience(LevelManager::GetExpForLevel(2) - 1);
    Finish(MatchType::RemoteRandom, false);
    EXPECT_EQ(TextOf("CoinsValueLabel"), "-100");
    ASSERT_TRUE(Reaches(ScreenID::LevelUp));
    EXPECT_EQ(TextOf("LevelValueLabel"), "2");
    EXPECT_EQ(Player::Coins(), 1000);
}

TEST_F(ResultsTest, AnEarlyRematchFinishesThePayoutAndClosesWhatLiesAbove)
{
    Finish(MatchType::RemoteRandom, true);
    Dispatcher::Dispatch(GameAdvRematchRequest{});
    Open(ScreenID::LevelUp);
    Tap("OkButton");
    ASSERT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(Restarts(), 1U);
    EXPECT_TRUE(m_Events.Heard<GameLocalRematchAnswer>().at(0).Accepted);
    EXPECT_EQ(Player::Coins(), 1200);
    Step(10s);
    EXPECT_EQ(Player::Coins(), 1200);
    EXPECT_EQ(Player::Experience(), 10);
}

TEST_F(ResultsTest, AStakedRematchAcceptedAfterTwoMinutesDoesNotStart)
{
    Finish(MatchType::RemoteRandom, false);
    Clock::Skip(2min);
    Dispatcher::Dispatch(GameAdvRematchAnswer{.Accepted = true});
    Step(1s);
    EXPECT_TRUE(Shows("OkButton"));
    EXPECT_EQ(Restarts(), 0U);
}

TEST_F(ResultsTest, ARoomOffersARematchWhichTimesOutOrStartsWhenBothAsk)
{
    Finish(MatchType::RemoteFriend, true);
    EXPECT_FALSE(Shows("NewGameButton"));
    Dispatcher::Dispatch(GameAdvCanRematch{});
    Tap("NewGameButton");
    Step(16s);
    EXPECT_EQ(TextOf("CountdownLabel"), "0");
    Step(5s);
    EXPECT_FALSE(IsWaitingForAnAnswer());
    Tap("OkButton");

    Tap("NewGameButton");
    Dispatcher::Dispatch(GameAdvRematchRequest{});
    Step(25s);
    EXPECT_EQ(Restarts(), 1U);
    EXPECT_FALSE(IsWaitingForAnAnswer());
    EXPECT_FALSE(Shows("OkButton"));
    EXPECT_EQ(Player::Coins(), 1000);
}

/// The room's rematch as the one who asks sees it: no answer in time takes the offer back, and a yes that was already
/// on its way starts the match with nothing from before it left on top.
TEST_F(ResultsTest, ARoomRematchLeftUnansweredIsTakenBackAndALateYesLeavesNoMessageOverTheTable)
{
    Finish(MatchType::RemoteFriend, true);
    Dispatcher::Dispatch(GameAdvCanRematch{});
    Tap("NewGameButton");
    Step(21s);
    ASSERT_EQ(m_Events.Heard<GameLocalRematchAnswer>().size(), 1U);
    EXPECT_FALSE(m_Events.Heard<GameLocalRematchAnswer>().at(0).Accepted);
    EXPECT_EQ(TextOf("Message"), "Your opponent didn't answer in time.");

    Dispatcher::Dispatch(GameAdvRematchAnswer{.Accepted = true});
    Step(2s);
    EXPECT_EQ(Restarts(), 1U);
    EXPECT_FALSE(NavigationStore::Instance()->IsPanelActive(PanelID::Message));
    EXPECT_FALSE(Shows("OkButton"));
}

/// The same rematch as the one who is asked sees it: the question goes when the offer is taken back, and its yes, if
/// already pressed, starts nothing.
TEST_F(ResultsTest, AnOfferTakenBackClosesItsQuestion)
{
    Finish(MatchType::RemoteFriend, true);
    for (const bool pressedInTime : {false, true}) {
        Dispatcher::Dispatch(GameAdvRematchRequest{});
        Step(1s);
        ASSERT_EQ(TextOf("Message"), "Your opponent wants a rematch. Play again?");
        if (pressedInTime) {
            Puppeteer::Tap("OkButton");
        }
        Dispatcher::Dispatch(GameAdvRematchAnswer{.Accepted = false});
        Step(1s);
        EXPECT_EQ(TextOf("Message"), "The time for a rematch has run out.");
        Tap("OkButton");
        EXPECT_FALSE(Shows("OkButton"));
    }
    Step(5s);
    EXPECT_EQ(Restarts(), 0U);
    EXPECT_THAT(m_Events.Heard<GameLocalRematchAnswer>(), testing::IsEmpty());
    EXPECT_TRUE(NavigationStore::Instance()->IsScreenActive(ScreenID::NoBetGameResults));
}

/// Frame by frame, since one bright frame is what the player would see: the card goes on dimming from the moment the
/// question goes, as it does on the side that asked. A finger kept on the screen makes every frame move the animations
/// (true), where an idle screen moves them every other frame (false).
class AcceptedRematchTest : public ResultsTest, public testing::WithParamInterface<bool> {};

TEST_P(AcceptedRematchTest, TakesTheCardAwayWithoutShowingItBrightInBetween)
{
    Finish(MatchType::RemoteFriend, false);
    Dispatcher::Dispatch(GameAdvRematchRequest{});
    Step(1s);
    Puppeteer::Tap("OkButton");
    if (GetParam()) {
        Puppeteer::Press({540, 1800});
    }
    for (int frame = 0;; ++frame) {
        ASSERT_LT(frame, 120) << "The card never goes";
        const std::vector<VisibleObject> objects = Puppeteer::VisibleObjects();
        const auto card = std::ranges::find(objects, "P1NameLabel", &VisibleObject::Name);
        if (card == objects.end()) {
            break;
        }
        const bool asks = std::ranges::count(objects, "Message", &VisibleObject::Name) > 0;
        ASSERT_TRUE(asks || card->Opacity < 1) << "At frame " << frame;
        Puppeteer::StepFrames(1);
    }
    Puppeteer::Release({540, 1800});
    EXPECT_EQ(Restarts(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Results, AcceptedRematchTest, testing::Bool());

/// Whether the opponent can still play again or has left, the card and its buttons stay where every results screen
/// has them.
TEST_F(ResultsTest, EveryResultsScreenKeepsItsButtonsInOnePlace)
{
    const auto homeButton = [] {
        const std::vector<VisibleObject> objects = Puppeteer::VisibleObjects();
        const auto found = std::ranges::find(objects, "HomeButton", &VisibleObject::Name);
        return found == objects.end() ? Vec2{} : found->Corner;
    };
    Finish(MatchType::RemoteRandom, true);
    const Vec2 staked = homeButton();
    for (const MatchType matchType : {MatchType::LocalSingle, MatchType::RemoteFriend}) {
        Dispatcher::Dispatch(NavigateMainScreenEvent{});
        ASSERT_TRUE(Reaches(ScreenID::Main));
        Finish(matchType, true);
        EXPECT_EQ(Shows("NewGameButton"), matchType == MatchType::LocalSingle);
        EXPECT_EQ(homeButton().Y, staked.Y) << EnumName(matchType);
    }
}

/// A completed mission waits to be claimed, but the missions screen will not show by itself: automatic viewing is off
/// (false), or it has already been used in this session (true).
class UnclaimedMissionTest : public ResultsTest, public testing::WithParamInterface<bool> {};

TEST_P(UnclaimedMissionTest, AStakedRematchThatBothAskForStarts)
{
    Hawk::MissionConfig().AutoViewEnabled = GetParam();
    Hawk::MissionConfig().AutoViewEveryGameEnabled = false;
    Hawk::HasAutoSeenMission() = true;
    MissionManager::DebugSetMissionsComplete();
    Finish(MatchType::RemoteRandom, false);
    Step(5s);
    Dispatcher::Dispatch(GameAdvCanRematch{});
    Tap("RematchButton");
    Dispatcher::Dispatch(GameAdvRematchRequest{});
    Step(1s);
    EXPECT_EQ(Restarts(), 1U);
    EXPECT_FALSE(IsWaitingForAnAnswer());
    EXPECT_FALSE(NavigationStore::Instance()->IsScreenActive(ScreenID::Missions));
}

INSTANTIATE_TEST_SUITE_P(Results, UnclaimedMissionTest, testing::Bool());

} // namespace
} // namespace Pipstone
