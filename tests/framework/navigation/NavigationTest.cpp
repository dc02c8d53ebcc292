/*
 * Drives the screen stack and the message boxes of a started game through dispatched events and
 * taps on named buttons. Events often arrive while a screen is still opening or closing, so the
 * time stepped between them is part of each case. The outcome is read from the stack, whose first
 * entry is the bottom screen, and from what is shown.
 */
#include "engine/Puppeteer.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

using enum ScreenID;
using testing::ElementsAre;

class NavigationTest : public StartedGameTest {
protected:
    static NavigationStore& Store() { return *NavigationStore::Instance(); }

    static std::vector<ScreenID> Stack()
    {
        std::vector<ScreenID> stack;
        for (const Ref<UIScreen>& screen : Store().ScreenStack()) {
            stack.push_back(screen->ID());
        }
        return stack;
    }
};

TEST_F(NavigationTest, ARequestIsDroppedWhileAScreenOpensAndWaitsWhileOneCloses)
{
    // No time passes between the two requests, so the second meets a screen that is still opening
    // and is lost for good.
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ModeSelection});
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = GameOption});
    Step(1s);
    EXPECT_THAT(Stack(), ElementsAre(Main, ModeSelection));

    Dispatcher::Dispatch(NavigateBackEvent{});
    // During a closing only the latest request is kept: GameOption replaces NoCoins and opens once
    // ModeSelection is gone.
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = NoCoins});
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = GameOption});
    Step(1s);
    EXPECT_THAT(Stack(), ElementsAre(Main, GameOption));
    EXPECT_TRUE(Store().IsScreenVisible(Main));

    // A screen that is used again takes taps again.
    Tap("ContinueButton");
    Open(GameOption);
    Tap("ContinueButton");
    EXPECT_THAT(Stack(), ElementsAre(Main));
}

TEST_F(NavigationTest, GoingHomeLetsARunningClosingFinishFirst)
{
    Open(ModeSelection);
    Open(GameOption);
    Dispatcher::Dispatch(NavigateBackEvent{});
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
    StepFrames(3);
    // A second request for home, a few frames into the first, must do no harm.
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
    ASSERT_TRUE(Reaches(Main));
    EXPECT_THAT(Stack(), ElementsAre(Main));
    EXPECT_FALSE(Shows("DrawButton"));
}

TEST_F(NavigationTest, AScreenOpenedInPlaceOfAnotherNeverUncoversWhatLiesBelow)
{
    Open(PlayWithFriends);
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = Rules, .InPlaceOfActive = true});
    // Looks after each single frame, because a home screen that flashed up briefly would have gone
    // unnoticed in the final state.
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        ASSERT_FALSE(Shows("OnlineButton")) << "frame " << frame;
    }
    EXPECT_THAT(Stack(), ElementsAre(Main, Rules));
    EXPECT_FALSE(Shows("CreateRoomButton"));

    Dispatcher::Dispatch(NavigateBackEvent{});
    ASSERT_TRUE(Reaches(Main));
    EXPECT_THAT(Stack(), ElementsAre(Main));

    // One that cannot open there leaves a plain step back.
    Open(PlayWithFriends);
    // Main already lies at the bottom of the stack, so it cannot open a second time.
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = Main, .InPlaceOfActive = true});
    ASSERT_TRUE(Reaches(Main));
    EXPECT_THAT(Stack(), ElementsAre(Main));
    EXPECT_TRUE(Shows("OnlineButton"));
}

TEST_F(NavigationTest, ALoadingPanelShownAndHiddenInOneFrameIsGone)
{
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = true});
    // The hide arrives before a frame has passed since the show. If the panel stayed, the tap
    // below would not get through to the button.
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = false});
    StepFrames(2);
    Tap("ComputerButton");
    EXPECT_TRUE(Store().IsScreenActive(ModeSelection));
}

TEST_F(NavigationTest, TheFirstPressOfAMessageBoxWinsAndActsBeforeTheNextBoxIsFilled)
{
    std::vector<std::string> actions;
    for (const auto key : {LocalizationKeyEnum::YES, LocalizationKeyEnum::NO}) {
        // The OK action records the message shown at the moment it runs. Plain "ok" means that
        // there was none by then; a second box filled too early would give "okNo".
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = key,
                                                 .OkAction = [&] { actions.push_back("ok" + TextOf("Message")); },
                                                 .CancelAction = [&] { actions.emplace_back("cancel"); }});
    }
    Step(0.5s);
    Puppeteer::Tap("OkButton");
    // The first press settles the box, so a tap on its other button must throw rather than run a
    // second action.
    EXPECT_THROW(Puppeteer::Tap("CancelButton"), std::runtime_error);
    Step(1s);
    EXPECT_EQ(TextOf("Message"), "No");
    Tap("CancelButton");
    EXPECT_THAT(actions, ElementsAre("ok", "cancel"));
}

TEST_F(NavigationTest, AMessageBoxTakesATapFromTheStartOfItsOpening)
{
    int oks = 0;
    Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::YES, .OkAction = [&] { ++oks; }});
    // Two frames are well inside the box's opening.
    StepFrames(2);
    Puppeteer::Tap("OkButton");
    Step(1s);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(Shows("OkButton"));
}

TEST_F(NavigationTest, ABoxWhoseQuestionLapsesGoesUnansweredWhetherShownOrQueued)
{
    bool hasLapsed = false;
    int answers = 0;
    for (const auto key : {LocalizationKeyEnum::YES, LocalizationKeyEnum::NO}) {
        // Both questions share one flag, held by reference, so that setting it lapses the box on
        // screen and the one in the queue together.
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = key,
                                                 .OkAction = [&] { ++answers; },
                                                 .CancelAction = [&] { ++answers; },
                                                 .HasLapsed = [&] { return hasLapsed; }});
    }
    // This box has no HasLapsed and must survive the other two, which proves that the queue moves
    // on past them.
    Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::OK});
    Step(0.5s);
    EXPECT_EQ(TextOf("Message"), "Yes");
    hasLapsed = true;
    Step(1s);
    EXPECT_EQ(TextOf("Message"), "OK");
    Tap("OkButton");
    EXPECT_FALSE(Shows("OkButton"));
    // Lapsing counts as neither answer, so the cancel action must not run in its place.
    EXPECT_EQ(answers, 0);
}

TEST_F(NavigationTest, AnotherThemeStartsAgainFromHome)
{
    Open(ModeSelection);
    // The name is given in lower case although the theme's own has capitals, so the lookup must
    // ignore case.
    Dispatcher::Dispatch(ChangeUIThemeEvent{.ThemeName = "newuitheme"});
    ASSERT_TRUE(Reaches(Main));
    EXPECT_EQ(Store().ActiveTheme().Name, "NewUITheme");
    Tap("ComputerButton");
    EXPECT_THAT(Stack(), ElementsAre(Main, ModeSelection));
}

} // namespace
} // namespace Pipstone
