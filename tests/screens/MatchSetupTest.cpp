/*
 * Checks the way from the home screen into a match: the stake, the no-coins screen, the offer to
 * continue a saved match and the order of the modes. Taps drive the screens, while an event
 * recorder tells whether a match was started. A saved match is planted by dispatching the start
 * and save events directly, and it is looked up later by its mode.
 */
#include "drive/TablePlayer.h"
#include "framework/navigation/NavigationStore.h"
#include "match/store/DominoStore.h"
#include "profile/Player.h"
#include "screens/setup/ComputerMatch.h"
#include "screens/setup/MatchStart.h"
#include "screens/setup/UIModeSelectionScreen.h"
#include "screens/setup/UINoCoinsScreen.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"
#include "support/EventRecorder.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

class MatchSetupTest : public StartedGameTest {
protected:
    /// Leaves a match between two rounds, with the player ahead by 42 to 0.
    static void SaveAMatch(DominoMode mode = DominoMode::Block)
    {
        const BoardSetup setup{.DominoMode = mode, .Player1 = BoardPlayer(BoardPlayerType::Player1, 1, 42)};
        Dispatcher::Dispatch(StartGameEvent{.GameParams = CreateComputerMatch(mode, MatchLength::Full)});
        Dispatcher::Dispatch(
            SaveGameStateEvent{.Board = std::make_shared<Board>(setup), .BetweenRounds = true, .Round = 1});
    }

    template <class Screen>
    static Screen& Top()
    {
        // The cast is to a reference, so a screen of another type throws std::bad_cast here
        // instead of giving a null pointer to trip over later.
        return dynamic_cast<Screen&>(*NavigationStore::Instance()->ActiveScreen());
    }
};

TEST_F(MatchSetupTest, OneCoinShortOfTheStakeStartsNothing)
{
    // Leaves 99 coins whatever the balance was, one below the stake.
    Player::UseCoins(Player::Coins() - 99);
    Tap("OnlineButton");
    EXPECT_FALSE(Shows("FastDrawButton"));
    Tap("DrawButton");
    ASSERT_TRUE(Reaches(ScreenID::NoCoins));
    Tap("CloseButton");
    Step(1s);
    EXPECT_TRUE(Reaches(ScreenID::ModeSelection, 0s));
    EXPECT_EQ(Player::Coins(), 99);
}

TEST_F(MatchSetupTest, AnAdsRewardIsPaidBeforeTheNoCoinsScreenHandsBack)
{
    int coinsAtExit = 0;
    // The callback notes the balance at the moment it runs. Called before the payment, it would
    // see 1000 instead of 1000 + 100 = 1100.
    Open(ScreenID::NoCoins, NoCoinsParams{.AdCoins = 100, .OnExit = [&] { coinsAtExit = Player::Coins(); }});
    Top<UINoCoinsScreen>().OnAdRewardReceived();
    ASSERT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(coinsAtExit, 1100);
}

TEST_F(MatchSetupTest, ASavedMatchIsOfferedEvenToAPlayerWhoTapsTwiceWhileTheScreenOpens)
{
    SaveAMatch();
    // Made after SaveAMatch, which dispatches a StartGameEvent of its own that would otherwise be
    // counted.
    const EventRecorder events;
    Puppeteer::Tap("ComputerButton");
    StepFrames(3);
    Puppeteer::Tap("BlockButton");
    Puppeteer::Tap("DrawButton");
    ASSERT_TRUE(Reaches(ScreenID::GameConfirmation));
    EXPECT_THAT(TextOf("ContinueInfoLabel"), testing::HasSubstr("42"));
    EXPECT_TRUE(events.Heard<StartGameEvent>().empty());

    // Closing the offer does not discard the match, so its state must still be found under Block.
    Tap("CloseButton");
    EXPECT_TRUE(GlobalStore::Instance().StateManager().GetState(DominoMode::Block));
}

TEST_F(MatchSetupTest, ATutorialKilledAfterItsFirstMoveLeavesTheSavedMatchAsItWas)
{
    SaveAMatch(DominoMode::Draw);
    GameParams tutorial = CreateFirstMatch();
    tutorial.Tutorial = true;
    StartMatch(tutorial);
    ASSERT_TRUE(Reaches(ScreenID::Game));
    // The condition also does the playing: each check makes a moment's moves, until the player's
    // first bone is down.
    ASSERT_TRUE(StepUntil([] {
        PlayAMoment(PlayStyle::Taps);
        return !DominoStore::Instance()->Player1().PlayedBones().empty();
    }));
    Step(2s);

    // After the restart, the offer can only come from what was stored, so a tutorial that had
    // overwritten the save would show here.
    Restart();
    Launch();
    Tap("ComputerButton");
    Tap("DrawButton");
    ASSERT_TRUE(Reaches(ScreenID::GameConfirmation));
    EXPECT_THAT(TextOf("ContinueInfoLabel"), testing::HasSubstr("42"));
}

TEST_F(MatchSetupTest, TheModesCanBeReordered)
{
    Tap("ComputerButton");
    // Spaces and letter case do not matter, and an unknown key is passed over. Modes that are not
    // named follow the named ones, here Draw and Block.
    Top<UIModeSelectionScreen>().SetOrder({" AllFives ", "fast", "unknown"});

    // Keyed by height, the map yields the buttons in their order on the screen. The width limit
    // leaves out the narrower ones.
    std::map<float, std::string> byHeight;
    for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
        if (object.TakesInput && object.Size.X > 900 && object.Name.ends_with("Button")) {
            byHeight[object.Corner.Y] = object.Name;
        }
    }
    using testing::_;
    using testing::Pair;
    EXPECT_THAT(byHeight, testing::ElementsAre(Pair(_, "FivesButton"), Pair(_, "FastDrawButton"), Pair(_, "DrawButton"),
                                               Pair(_, "BlockButton")));
}

} // namespace
} // namespace Pipstone
