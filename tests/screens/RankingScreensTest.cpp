/*
 * Checks the leaderboards, the local win counts and the tourney through their screens and stores.
 * One test can play several devices in turn: clearing the data folder and restarting makes a new
 * player, while the server object lives on with the scores of the earlier ones. A win is reported
 * by a request and then by a queued event, and the boards are read back from the labels on show.
 * The clock is stepped or skipped, as the daily and monthly counts depend on it.
 */
#include "base/Folders.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "platform/FirebaseAuth.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "profile/leaderboards/LeaderboardStore.h"
#include "profile/logs/MatchLogs.h"
#include "shell/events/GlobalEvents.h"
#include "shell/startup/Bootstrap.h"
#include "support/EventRecorder.h"
#include "support/StartedGameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;

class RankingScreensTest : public StartedGameTest {
protected:
    /// Starts the game on a new device, and waits until its player has an account on the server.
    void InstallAs(const std::string& name, const TestServer& server)
    {
        // What the previous device stored has to go before the restart, or the launch would carry
        // on with its account.
        for (const auto& file : std::filesystem::directory_iterator(DataPath(""))) {
            std::filesystem::remove_all(file);
        }
        Restart();
        SwitchTutorialOff();
        // The server's address and the connection must be set before the launch, which is where
        // the new player's sign-in begins.
        Settings::Set("Server", server.Url());
        Reachability::Force(true);
        Bootstrap::Launch();
        ASSERT_TRUE(Reaches(ScreenID::Main));
        ASSERT_TRUE(StepUntil([] { return FirebaseAuth::CurrentUser() != nullptr; }));
        Step(4s);
        Player::OnNameChanged(name);
    }

    /// Reports a win as the match store does.
    static void Win(MatchType type)
    {
        const ScoreLog score{
            .GameType = type, .Success = true, .Time = 90'000, .FirebaseID = FirebaseAuth::CurrentUserId()};
        // The event is queued from the request's callback, so the stores hear of the win only
        // after the request has finished. The type is captured by value, as the callback can run
        // after this function's arguments are gone.
        std::make_shared<LogScoreService>(score)->SendRequest([type](BaseServiceRequest&) {
            Dispatcher::QueueEvent(RegisteredScore{.MatchType = type, .Winner = true});
        });
        Step(1s);
    }

    /// The names and wins of the rows on show, from the top.
    static std::vector<std::string> Rows()
    {
        std::map<float, std::string> rows;
        for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
            if (object.Name == "NameLabel" || object.Name == "WinsLabel") {
                // The labels of a row are matched by the height of their centres in steps of ten
                // units, so small differences do not split a row. Each label adds its text and a
                // semicolon, so Bea with one win reads "Bea;1;".
                rows[std::round(object.Centre().Y / 10)] += object.Text + ";";
            }
        }
        std::vector<std::string> texts;
        for (const auto& [height, text] : rows) {
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(RankingScreensTest, TwoPlayersRandomOnlineWinsAreRankedOnBothBoards)
{
    const TestServer server;
    // A name that would end its row's text, were the answer unescaped before it is parsed.
    const std::string rival = R"(A\u0022})";
    InstallAs(rival, server);
    Win(MatchType::RemoteRandom);
    Win(MatchType::RemoteRandom);
    InstallAs("Bea", server);
    Win(MatchType::RemoteRandom);
    Win(MatchType::RemoteFriend);
    Win(MatchType::RemoteFriend);

    Open(ScreenID::Leaderboard);
    Step(1s);
    Tap("MonthlyToggle");
    Step(1s);
    // Bea won three times, but two of those were against friends and do not count here.
    EXPECT_THAT(Rows(), ElementsAre(rival + ";2;", "Bea;1;"));

    // The same rows must come back when the board is asked for again six minutes later. Bea is the
    // player on this device, hence position 2.
    Clock::Skip(6min);
    Tap("MonthlyToggle");
    Step(1s);
    EXPECT_THAT(Rows(), ElementsAre(rival + ";2;", "Bea;1;"));
    EXPECT_EQ(TextOf("PlayerPositionLabel"), "2");
}

TEST_F(RankingScreensTest, TheLocalCountsRollOverAtUtcMidnight)
{
    // The clock keeps each skip, so the spans of successive calls add up.
    const auto winAfter = [](Seconds span) {
        Clock::Skip(span);
        Dispatcher::Dispatch(RegisteredScore{.Winner = true});
        return std::pair(Hawk::LocalScoreData().DailyScore, Hawk::LocalScoreData().MonthlyScore);
    };
    EXPECT_EQ(winAfter(0h), std::pair(1, 1));
    EXPECT_EQ(winAfter(12.5h), std::pair(2, 2));
    // 12.5 hours after the start it is still the same UTC day, and 13.5 hours after it midnight
    // has passed: the daily count starts again at 1 while the monthly one goes on to 3. This needs
    // a start between 10:30 and 11:30 UTC. Twenty days later the month has changed too.
    EXPECT_EQ(winAfter(1h), std::pair(1, 3));
    EXPECT_EQ(winAfter(20 * 24h), std::pair(1, 1));
}

TEST_F(RankingScreensTest, AFailedCalibrationKeepsTheCountsAndIsTriedAgain)
{
    TestServer server;
    InstallAs("Ann", server);
    Win(MatchType::RemoteRandom);
    Win(MatchType::RemoteRandom);

    server.Kill();
    // Empties the counts and sets the store up again while the server is down, so its first
    // attempt to fetch them has to fail.
    Hawk::LocalScoreData() = {};
    Dispatcher::UnregisterStore(LeaderboardStore::Instance().Get());
    LeaderboardStore::Instance()->Initialize();
    Dispatcher::Dispatch(RegisteredScore{.Winner = true});
    Open(ScreenID::Leaderboard);
    ASSERT_TRUE(StepUntil([] { return !NavigationStore::Instance()->IsPanelActive(PanelID::Loading); }));
    EXPECT_TRUE(Shows("FailedNotice"));
    // The win dispatched during the outage is still counted after the failed attempt.
    EXPECT_EQ(Hawk::LocalScoreData().DailyScore, 1);

    server.Start();
    Step(0.5s);
    Tap("MonthlyToggle");
    Step(2s);
    // The two wins come from the server, which was told of them before it went down. The third was
    // dispatched as an event only.
    EXPECT_EQ(TextOf("PlayerWinLabel"), "2");
}

TEST_F(RankingScreensTest, ALongBoardJumpsToThePlayerAndOddRanksDoNoHarm)
{
    Open(ScreenID::Leaderboard);
    Step(0.5s);
    EXPECT_TRUE(Shows("FailedNotice"));

    // The count is negative, the ranks run from -5001 to 4998, and no avatar is above zero. The
    // index names the player's row.
    Leaderboard board{.Index = 5000, .UsersCount = -4};
    for (int row = 0; row < 10'000; ++row) {
        board.Rows.push_back({.Rank = row - 5001, .Avatar = -row, .Name = std::to_string(row)});
    }
    LeaderboardStore::Instance()->EmitChanges(DailyLeaderboardRequestResult{.Leaderboard = board});
    StepFrames(2);
    // The list starts at the player's row, and fewer than twelve of the 10,000 rows are on show.
    // That row's rank is 5000 - 5001 = -1, which appears as dots.
    EXPECT_EQ(Rows().at(0), "5000;0;");
    EXPECT_LT(Rows().size(), 12U);
    EXPECT_EQ(TextOf("PlayerPositionLabel"), "...");

    // The last row is 9999, so this index points past the end and the list shows its top instead.
    board.Index = 1'000'000;
    LeaderboardStore::Instance()->EmitChanges(DailyLeaderboardRequestResult{.Leaderboard = board});
    StepFrames(2);
    EXPECT_EQ(Rows().at(0), "0;0;");
}

TEST_F(RankingScreensTest, TheTourneySeatsASimulatedOpponentUnlessItIsClosedFirst)
{
    const EventRecorder events;
    Open(ScreenID::Tourney);
    EXPECT_EQ(TextOf("TourneyStateLabel"), "Locked");
    // Still offline, so the button brings up a message and no search. Cancelling it leads back to
    // the main screen.
    Tap("PlayButton");
    EXPECT_TRUE(NavigationStore::Instance()->IsPanelActive(PanelID::Message));
    Tap("CancelButton");
    ASSERT_TRUE(Reaches(ScreenID::Main));

    Open(ScreenID::Tourney);
    Reachability::Force(true);
    Tap("PlayButton");
    Step(1s);
    // Closed a second into the search. The four seconds that follow would let an opponent who was
    // still on the way start a match.
    Tap("CloseButton");
    Step(4s);
    EXPECT_TRUE(events.Heard<StartGameEvent>().empty());

    Open(ScreenID::Tourney);
    Tap("PlayButton");
    // The recorder has heard no start so far, as checked above, so the first event it holds
    // belongs to this press.
    ASSERT_TRUE(StepUntil([&] { return !events.Heard<StartGameEvent>().empty(); }));
    const GameParams params = events.Heard<StartGameEvent>().front().GameParams;
    EXPECT_TRUE(params.TourneyMatch);
    EXPECT_EQ(params.AdvType, EAdvType::Faker);
}

} // namespace
} // namespace Pipstone
