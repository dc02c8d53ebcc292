/*
 * Follows a reminder from its proposal to the screen that a click on it opens. Candidates are
 * dispatched as events, taking the focus from the game turns the latest one into a scheduled
 * notification, and its payload comes back as a link. The tests check the wording, the due time,
 * the limit of one a day and which payloads are acted upon.
 */
#include "engine/FrameLoop.h"
#include "match/events/GameParams.h"
#include "platform/DynamicLinks.h"
#include "platform/LocalNotifications.h"
#include "screens/setup/ComputerMatch.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"
#include "support/EventRecorder.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

class NotificationsTest : public StartedGameTest {
protected:
    // Gives every type the same fields, so that a test needs to choose only the type. The texts
    // come back as values: mode "1" as `DominoMode::Block`, and the scores as "12 to 40".
    static void Propose(NotificationType type)
    {
        PendingNotification candidate(type);
        candidate.AddField(FieldType::DominoMode, "1");
        candidate.AddField(FieldType::P2Name, "Davi");
        candidate.AddField(FieldType::P2Country, "BR");
        candidate.AddField(FieldType::P2Avatar, "3");
        candidate.AddField(FieldType::P1Score, "12");
        candidate.AddField(FieldType::P2Points, "40");
        Dispatcher::Dispatch(OnNotificationSet{.Notification = candidate});
    }

    /// What a visit to another window schedules.
    static std::optional<ScheduledNotification> LookAway()
    {
        FrameLoop::SetFocused(false);
        // Has to be read before the focus returns, which cancels what was scheduled.
        const std::optional<ScheduledNotification> scheduled = LocalNotifications::Scheduled();
        FrameLoop::SetFocused(true);
        return scheduled;
    }

    static void Click(const std::string& payload) { DynamicLinks::Open(LocalNotifications::LinkFor(payload)); }
};

TEST_F(NotificationsTest, OnlyTheLatestCandidateIsScheduledAndAtMostOnceADay)
{
    EXPECT_FALSE(LookAway());
    Propose(NotificationType::AIWonRematch);
    Propose(NotificationType::ContinueLosingRematch);
    const ScheduledNotification first = LookAway().value();
    EXPECT_EQ(first.Text, "Mr. Robot is winning 12 to 40. Can you comeback?");
    EXPECT_EQ(first.Due, Clock::UtcTicks() + (30 * TicksPerMinute));
    EXPECT_FALSE(LocalNotifications::Scheduled()) << "Coming back cancels it";

    Restart();
    Launch();
    // The limit has to outlast the restart: 23 hours after the first reminder are too few, and 24
    // are enough. The candidate that was held back is still there an hour later, without a second
    // proposal.
    Propose(NotificationType::OnlineLostRematch);
    Clock::Skip(23h);
    EXPECT_FALSE(LookAway());
    Clock::Skip(1h);
    EXPECT_EQ(LookAway().value().Text, "Davi is online. Do you want a rematch?");
}

TEST_F(NotificationsTest, AClickThatStartsTheGameContinuesTheSavedMatchOnce)
{
    const BoardSetup setup{.DominoMode = DominoMode::Block, .Player1 = BoardPlayer(BoardPlayerType::Player1, 1, 42)};
    Dispatcher::Dispatch(StartGameEvent{.GameParams = CreateComputerMatch(DominoMode::Block, MatchLength::Full)});
    Dispatcher::Dispatch(
        SaveGameStateEvent{.Board = std::make_shared<Board>(setup), .BetweenRounds = true, .Round = 1});
    StepFrames(5);
    // Quitting schedules the reminder too, so this test does without `LookAway`.
    FrameLoop::Quit();
    const ScheduledNotification reminder = LocalNotifications::Scheduled().value();
    EXPECT_EQ(reminder.Text, "You are in front 42 to 0. Finish him!");

    Restart();
    const EventRecorder events;
    // The link is opened before the launch, as when the click itself starts the game.
    Click(reminder.Payload);
    Launch();
    ASSERT_TRUE(Reaches(ScreenID::Game));
    // Going home and losing the focus once more must not replay the click, so the count stays at
    // one.
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
    LookAway();
    Step(2s);
    EXPECT_EQ(events.Heard<ContinueGameEvent>().size(), 1);
}

TEST_F(NotificationsTest, AForeignPayloadOrAMatchThatIsGoneStartsNothing)
{
    Click("0");
    Step(0.5s);
    Propose(NotificationType::ContinueEventRematch);
    const std::string payload = LookAway().value().Payload;
    Open(ScreenID::Rules);
    // A plain number and the real payload with one character added are both ignored, and the
    // screen stays as it was.
    for (const std::string& foreign : {std::string("12345"), payload + "x"}) {
        Click(foreign);
        Step(0.5s);
        EXPECT_TRUE(Reaches(ScreenID::Rules, 0s));
    }
    // The real payload is acted upon, but with no saved match to continue it leads to the main
    // screen.
    Click(payload);
    Step(2s);
    EXPECT_TRUE(Reaches(ScreenID::Main, 0s));
}

TEST_F(NotificationsTest, ARematchWithTheComputerStartsFromAnyScreen)
{
    Propose(NotificationType::AILostRematch);
    Open(ScreenID::Settings);
    Click(LookAway().value().Payload);
    EXPECT_TRUE(Reaches(ScreenID::Game));
}

TEST_F(NotificationsTest, ARematchWithAPersonAsksTheLobbyForTheirLikeness)
{
    const EventRecorder events;
    Propose(NotificationType::OnlineWonRematch);
    Click(LookAway().value().Payload);
    ASSERT_TRUE(Reaches(ScreenID::Lobby));
    // The cast throws if the first navigation carries anything but `GameParams`.
    const auto params = std::any_cast<GameParams>(events.Heard<NavigateEvent>().at(0).Payload);
    EXPECT_TRUE(params.FakerRematch);
    EXPECT_EQ(params.DominoMode, DominoMode::Block);
    const MatchParams match = params.MatchParams.value();
    EXPECT_EQ(std::tie(match.P2Name, match.P2Country, match.P2Portrait, match.P2Points),
              std::tuple("Davi", "BR", 3, 40));
}

} // namespace
} // namespace Pipstone
