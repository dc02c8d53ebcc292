/*
 * Moves a stepped clock by hand to check what time does to lobby entries, rooms, matches, rate
 * limits and leaderboards, without real waiting. The fixture joins a matchmaker to a realtime
 * tree: tests write lobby entries into the tree, offer the users to the matchmaker, and read the
 * outcome back from the tree. Expiry in the tree is checked after a sweep, so a test that moves
 * the clock alone sees entries that are stale but still there.
 */
#include "base/JsonValue.h"
#include "base/PerRun.h"
#include "server/ServerSettings.h"
#include "server/realtime/Matchmaker.h"
#include "server/realtime/RealtimeTree.h"
#include "server/storage/Database.h"
#include "server/webapi/Leaderboards.h"
#include "support/HeapBytes.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace Pipstone {
namespace {

/// Runs the server's logic inside the test, on a stepped clock.
class PassingTimeTest : public testing::Test, protected ITreeListener {
protected:
    PassingTimeTest() { Clock::UseSteppedTime(DateTime{.Year = 2025, .Month = 6, .Day = 29, .Hour = 12}.ToTicks()); }
    ~PassingTimeTest() override { EndRun(); }

    // The assignment copies the text, so it can be checked after the view has gone.
    void OnValue(const TreePath&, std::string_view json) override { LastValue = json; }

    // The sweep comes after the step, so that ages are judged at the new time.
    void Wait(Seconds span)
    {
        Clock::Idle(span);
        Matches.Sweep();
    }

    void EnterLobby(const std::string& user)
    {
        // The entry has to be in the tree before the offer, which passes only the user's name.
        Tree.Write({Branch::Lobby, user}, {{"MatchID", "0"}, {"Mode", 0}, {"Version", 1}});
        Matches.Offer(user);
    }

    std::string MatchOf(const std::string& user) const { return Tree.Read({Branch::Lobby, user, "/MatchID"}); }
    // The tree gives JSON text, so the quotes belong to the comparison. Any text other than "0" in
    // quotes counts as paired, so ask only about users who have entered the lobby.
    bool IsPaired(const std::string& user) const { return MatchOf(user) != R"("0")"; }
    bool ArePaired(const std::string& first, const std::string& second) const
    {
        // Without the first check, two users still waiting would both read "0" and pass as a pair.
        return IsPaired(first) && MatchOf(first) == MatchOf(second);
    }

    ServerSettings Settings;
    RealtimeTree Tree;
    // Declared after Settings and Tree because it is constructed from them, and members are
    // initialised in order of declaration.
    Matchmaker Matches{Settings, Tree, [](const std::string&) { return PlayerCard(); }};
    std::string LastValue;
};

TEST_F(PassingTimeTest, ASilentLobbyEntryIsPassedOverUntilItPingsAgain)
{
    EnterLobby("ann");
    // No sweep here: ann's entry stays in the tree, so it is the offer for bob that has to pass
    // over her.
    Clock::Idle(16s);
    EnterLobby("bob");
    EXPECT_FALSE(IsPaired("bob"));

    Matches.Offer("ann");
    EXPECT_TRUE(IsPaired("ann") && IsPaired("bob"));
    Wait(121s);
    EXPECT_FALSE(Tree.Exists({Branch::Lobby, "ann"}));
}

TEST_F(PassingTimeTest, SilentRoomsAndMatchesExpireAndWatchedOnesLastLonger)
{
    const TreePath replaced{Branch::Rooms, Matches.CreateRoom("ann", {0, 1}).value()};
    // A second room by the same user replaces the first, which is gone before any time passes.
    const TreePath watched{Branch::Rooms, Matches.CreateRoom("ann", {0, 1}).value()};
    const TreePath abandoned{Branch::Rooms, Matches.CreateRoom("bob", {0, 1}).value()};
    const TreePath match{Branch::Matches, std::get<std::string>(Matches.JoinRoom("cy", 1, abandoned.Name))};
    Tree.Listen(watched, *this);
    EXPECT_FALSE(Tree.Exists(replaced));

    Wait(100s);
    // At 200 s the match was last written 100 s ago, while the abandoned room has been left alone
    // throughout.
    Tree.Write({Branch::Matches, match.Name, "/Player1/Ping"}, "1");
    Wait(100s);
    EXPECT_FALSE(Tree.Exists(abandoned));
    EXPECT_TRUE(Tree.Exists(match));

    Wait(10min);
    EXPECT_FALSE(Tree.Exists(match));
    EXPECT_TRUE(Tree.Exists(watched));
    // The watched room outlives 800 s in all but not 1100 s, and its listener is told of the
    // removal with a JSON null.
    Wait(5min);
    EXPECT_EQ(LastValue, "null");
}

TEST_F(PassingTimeTest, AUserWaitsForOneKindAtMostHoweverManyVersionsTheyClaim)
{
    for (int version = 1; version <= 99; ++version) {
        Tree.Write({Branch::Lobby, "ann"}, {{"MatchID", "0"}, {"Mode", 0}, {"Version", version}});
        Matches.Offer("ann");
        // Odd versions stay on offer when the next one comes, even ones are withdrawn first, so
        // both ways of leaving a version are covered. The last, 99, is odd and stays.
        if (version % 2 == 0) {
            Matches.Withdraw("ann");
        }
    }
    // She waits for her latest version alone, so Bob, on her first, waits until someone else asks for it.
    EnterLobby("bob");
    EXPECT_FALSE(IsPaired("ann") || IsPaired("bob"));

    Tree.Write({Branch::Lobby, "cy"}, {{"MatchID", "0"}, {"Mode", 0}, {"Version", 99}});
    Matches.Offer("cy");
    EXPECT_TRUE(ArePaired("ann", "cy"));
    EnterLobby("dee");
    EXPECT_TRUE(ArePaired("bob", "dee"));
}

TEST_F(PassingTimeTest, AnAccountKeepsItsNewestMatchesAndTheOldestGiveWay)
{
    // Set after the matchmaker was constructed, so this relies on it reading the settings when
    // they are needed.
    Settings.MaxMatchesPerAccount = 2;
    std::vector<TreePath> matches;
    for (const char* friendName : {"bob", "cy", "dee"}) {
        const std::string code = Matches.CreateRoom("ann", {0, 1}).value();
        matches.push_back({Branch::Matches, std::get<std::string>(Matches.JoinRoom(friendName, 1, code))});
        // Gives each match a time of its own, so that there is a clear oldest.
        Wait(1s);
    }
    EXPECT_FALSE(Tree.Exists(matches[0]));
    EXPECT_TRUE(Tree.Exists(matches[1]) && Tree.Exists(matches[2]));

    // A match that has ended already leaves its place free.
    Tree.Write(matches[1], nullptr);
    // With one match left, the new one makes two again, and nothing has to give way.
    EnterLobby("ann");
    EnterLobby("eve");
    EXPECT_TRUE(IsPaired("ann"));
    EXPECT_TRUE(Tree.Exists(matches[2]));
}

TEST_F(PassingTimeTest, AttemptsComeBackAfterAMinute)
{
    RateLimiter limiter(1);
    EXPECT_TRUE(limiter.TryAttempt("ann") && limiter.TryAttempt("bob"));
    EXPECT_FALSE(limiter.TryAttempt("ann"));
    Clock::Idle(1min);
    EXPECT_TRUE(limiter.TryAttempt("ann"));
}

TEST_F(PassingTimeTest, AnAllowanceForgetsAFloodOfCallersOnceTheirAttemptsAreBack)
{
    Allowance allowance(10, 1min);
    for (int attempt = 0; attempt < 10; ++attempt) {
        EXPECT_TRUE(allowance.TrySpend("ann"));
    }
    const std::size_t before = HeapBytes();
    // The whole flood takes 100,000 steps of 100 us, 10 s in all, too short for ann to get an
    // attempt back.
    for (int caller = 0; caller < 100'000; ++caller) {
        EXPECT_TRUE(allowance.TrySpend(std::to_string(caller)));
        Clock::Idle(100us);
    }
    // However many others come, one who has spent everything stays spent: no flood makes room by forgetting them.
    EXPECT_FALSE(allowance.TrySpend("ann"));
    const std::size_t flooded = HeapBytes();
    // Each caller takes a few dozen bytes.
    ASSERT_GT(flooded, before + (100'000 * 32));

    // What stays is the table's index of places, a few bytes a caller.
    Clock::Idle(10min);
    EXPECT_TRUE(allowance.TrySpend("bob"));
    // If the flood had added 6 MB, less than 2 MB of it might remain.
    EXPECT_LT(HeapBytes(), before + ((flooded - before) / 3));
}

TEST_F(PassingTimeTest, PastLeaderboardsGoAfterAMonthAndMonthlyOnesAfterAYear)
{
    const TemporaryFolder folder;
    Database database(folder.Path() + "/test.db");
    Leaderboards boards(database);
    for (int day = 0; day < 800; ++day) {
        boards.AddWin("ann", {});
        boards.Sweep();
        Clock::Skip(24h);
    }
    boards.AddWin("ann", {});
    boards.Sweep();
    const auto periods = [&](Sql query) { return database.First(query)->Integer(0); };
    // Only ann plays, so each row stands for one period. The last win falls on 7 September 2027:
    // today and 31 earlier days remain, and the months from September 2026 on.
    EXPECT_EQ(periods("SELECT count(*) FROM scores WHERE length(period) = 10"), 32);
    EXPECT_EQ(periods("SELECT count(*) FROM scores WHERE length(period) = 7"), 13);
    EXPECT_EQ(boards.Get(RankingSpan::Daily, RankingOrder::Wins, "ann").Rank, 1);
}

TEST_F(PassingTimeTest, LeaderboardsRankTiesTogetherAndStartAfreshEachDayAndMonth)
{
    const TemporaryFolder folder;
    Database database(folder.Path() + "/test.db");
    Leaderboards boards(database);
    // With 100 top rows this makes 201 wins: user "0" gets three and the other 99 get two each.
    // Ann's single win then puts her at index 100, just past the top rows, yet at rank 3, since
    // ties share a rank and the next rank follows without a gap.
    for (int win = 0; win <= 2 * Leaderboards::TopRows; ++win) {
        boards.AddWin(std::to_string(win % Leaderboards::TopRows), {});
    }
    boards.AddWin("ann", {.Coins = 5});

    const Ranking today = boards.Get(RankingSpan::Daily, RankingOrder::Wins, "ann");
    EXPECT_THAT(std::tuple(today.Rank, today.Index, today.UsersCount, today.LastRank),
                testing::FieldsAre(3, 100, 101, 3));
    EXPECT_THAT(std::tuple(today.Rows[0].Rank, today.Rows[1].Rank, today.Rows[99].Rank), testing::FieldsAre(1, 2, 2));
    EXPECT_EQ(boards.Get(RankingSpan::Daily, RankingOrder::Coins, "ann").Index, 0);

    // The clock starts on 29 June, so the first skip changes only the day, and the second reaches
    // 1 July and empties the monthly board too.
    Clock::Skip(24h);
    EXPECT_EQ(boards.Get(RankingSpan::Daily, RankingOrder::Wins, "ann").Rank, -1);
    EXPECT_EQ(boards.Get(RankingSpan::Monthly, RankingOrder::Wins, "ann").Rank, 3);
    Clock::Skip(24h);
    EXPECT_EQ(boards.Get(RankingSpan::Monthly, RankingOrder::Wins, "ann").UsersCount, 0);
}

} // namespace
} // namespace Pipstone
