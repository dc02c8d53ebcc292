#include "support/DrivenGame.h"
#include "support/Environment.h"
#include "support/FlakyProxy.h"
#include "support/TestServer.h"
#include "support/WirePeer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <random>

namespace Pipstone {
namespace {

constexpr int StartingCoins = 1000;
constexpr int Stake = 100;
constexpr int ProjectileCost = 30;

/// It is set by --gtest_random_seed, and changes with each repetition under --gtest_shuffle.
unsigned TestSeed()
{
    const int seed = testing::UnitTest::GetInstance()->random_seed();
    fmt::print("Seed {}\n", seed);
    return seed;
}

bool IsOnResults(const DrivenState& state)
{
    return state.Screen.ends_with("BetGameResults");
}

/// Whole games against the real server, each reached through a proxy that behaves until it is told otherwise.
class OnlinePlay : public testing::Test {
protected:
    /// The server deals `dealSeeds` in turn, or at random without any.
    explicit OnlinePlay(int maxScore = 10, const std::vector<int>& dealSeeds = {})
        : m_Server({fmt::format("MaxScore={}", maxScore), fmt::format("DealSeeds=[{}]", fmt::join(dealSeeds, ","))})
    {
        // No tutorial, no simulated searches, and nothing that opens over the results by itself.
        std::ofstream(m_Server.DataFolder() + "/remote-config.json") << fmt::format(R"({{
            "TutorialConfig": {{"_Version": 1, "ShouldShow": false, "MsgAutoCloseSec": 2}},
            "MissionConfig": {{"_Version": 1, "AutoViewEnabled": false}},
            "MatchConfig": {{"_Version": 1, "MatchCost": {}, "ProjectileCost": {}, "FakerStep": 0,
                             "OnWinMatchXpReward": 1, "OnLossMatchXpReward": 1, "IntroMatch": {{"Count": 0}}}}}})",
                                                                                    Stake, ProjectileCost);
    }

    /// Each game gets a seed of its own unless it is given one.
    DrivenGame& Launch(std::optional<std::uint32_t> seed = std::nullopt)
    {
        const std::string chosen = std::to_string(seed.value_or(m_Games.size() + 1));
        return *m_Games.emplace_back(new DrivenGame({"--server", m_Proxy.Url(), "--seed", chosen}));
    }

    DrivenGame& LaunchToHome()
    {
        DrivenGame& game = Launch();
        EXPECT_TRUE(game.Reaches("Main"));
        game.Step(1s);
        return game;
    }

    /// Lets time pass on every device in turn, until the condition holds on all of them.
    [[nodiscard]] bool AllReach(const std::function<bool(const DrivenState&)>& condition, Seconds limit = 20s)
    {
        for (Seconds waited{}; waited < limit; waited += 0.5s) {
            const bool reached = std::ranges::all_of(m_Games, [&](auto& game) { return condition(game->State()); });
            StepAll(0.5s);
            if (reached) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] bool AllReach(std::string_view screen, Seconds limit = 20s)
    {
        return AllReach([screen](const DrivenState& state) { return state.Screen == screen; }, limit);
    }

    void StepAll(Seconds span)
    {
        for (; span > 0s; span -= 0.5s) {
            std::ranges::for_each(m_Games, [](auto& game) { game->Step(0.5s); });
        }
    }

    static std::string OpenRoom(DrivenGame& host, const std::string& modeToggle)
    {
        host.Tap("FriendsButton");
        host.Tap("CreateRoomButton");
        host.Step(0.5s);
        host.Tap(modeToggle);
        host.Tap("CreateButton");
        return host.State().TextOf("RoomIDLabel");
    }

    /// Up to the tap on the join button.
    static void TypeRoomCode(DrivenGame& guest, const std::string& code)
    {
        guest.Tap("FriendsButton");
        guest.Tap("JoinRoomButton");
        guest.Step(0.5s);
        guest.Do("type " + code);
    }

    static void JoinByCode(DrivenGame& guest, const std::string& code)
    {
        TypeRoomCode(guest, code);
        guest.Tap("JoinButton");
    }

    /// Both reach the table of a room that the host opens.
    void MeetInRoom(DrivenGame& host, DrivenGame& guest, const std::string& modeToggle)
    {
        JoinByCode(guest, OpenRoom(host, modeToggle));
        ASSERT_TRUE(AllReach("Game"));
    }

    /// Taps the share button, and gives the link in the copied text.
    static std::string ShareLink(DrivenGame& game)
    {
        game.Tap("ShareButton");
        game.Step(0.5s);
        EXPECT_TRUE(game.State().ShowsText("Copied!"));
        const std::string text = game.Clipboard();
        return text.substr(text.find("http"));
    }

    void MeetInLobby(const std::string& modeButton)
    {
        for (const auto& game : m_Games) {
            game->Tap("OnlineButton");
            game->Tap(modeButton);
        }
        ASSERT_TRUE(AllReach("Game"));
    }

    /// Both play until both show their results.
    static void PlayToTheEnd(DrivenGame& first, DrivenGame& second)
    {
        for (Seconds played{}; played < 30min; played += 0.5s) {
            const DrivenState one = first.PlayAMoment(PlayStyle::Taps);
            const DrivenState other = second.PlayAMoment(PlayStyle::Drags);
            if (IsOnResults(one) && IsOnResults(other)) {
                return;
            }
        }
        FAIL() << "The match hangs";
    }

    /// Gives the winner.
    static DrivenGame& ExpectSameResult(DrivenGame& first, DrivenGame& second)
    {
        const DrivenState one = first.State();
        const DrivenState other = second.State();
        EXPECT_EQ(one.TextOf("P1ScoreLabel"), other.TextOf("P2ScoreLabel"));
        EXPECT_EQ(one.TextOf("P2ScoreLabel"), other.TextOf("P1ScoreLabel"));
        EXPECT_EQ(one.TextOf("P1NameLabel"), other.TextOf("P2NameLabel"));
        EXPECT_EQ(one.TextOf("TotalRoundsValueLabel"), other.TextOf("TotalRoundsValueLabel"));
        EXPECT_NE(one.ShowsText("Victory!"), other.ShowsText("Victory!"));
        return one.ShowsText("Victory!") ? first : second;
    }

    /// Declines or acknowledges the message box. False when there is none to answer.
    static bool Dismiss(DrivenGame& game)
    {
        const DrivenState state = game.State();
        for (const char* name : {"CancelButton", "OkButton"}) {
            if (const VisibleObject* button = state.Find(name); button && button->TakesInput) {
                game.Tap(name);
                return true;
            }
        }
        return false;
    }

    /// Lets time pass on every device, until this one shows the text.
    [[nodiscard]] bool Sees(DrivenGame& game, std::string_view text, Seconds limit = 5s)
    {
        return AllReach([&](const DrivenState&) { return game.State().ShowsText(text); }, limit);
    }

    static int CoinsAtHome(DrivenGame& game)
    {
        game.Do("home");
        EXPECT_TRUE(game.Reaches("Main"));
        game.Step(3s);
        return game.State().Coins();
    }

    TestServer m_Server;
    FlakyProxy m_Proxy{m_Server.Port()};
    std::vector<std::unique_ptr<DrivenGame>> m_Games;
};

class OnlinePlayInEachMode : public OnlinePlay, public testing::WithParamInterface<std::string> {
protected:
    OnlinePlayInEachMode() : OnlinePlay(25) {}
};

TEST_P(OnlinePlayInEachMode, ALobbyMatchChargesItsStakeOnceAndPaysItsWinnerOnce)
{
    DrivenGame& first = LaunchToHome();
    DrivenGame& second = LaunchToHome();
    ASSERT_NO_FATAL_FAILURE(MeetInLobby(GetParam() + "Button"));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(first, second));
    StepAll(8s);

    DrivenGame& winner = ExpectSameResult(first, second);
    EXPECT_EQ(CoinsAtHome(winner), StartingCoins + Stake);
    EXPECT_EQ(CoinsAtHome(&winner == &first ? second : first), StartingCoins - Stake);
}

INSTANTIATE_TEST_SUITE_P(, OnlinePlayInEachMode, testing::Values("Draw", "Block", "Fives"),
                         [](const auto& mode) { return mode.param; });

TEST_F(OnlinePlay, FriendsMeetByCodeChatThrowPlayARematchAndResignWithNoStake)
{
    DrivenGame& host = LaunchToHome();
    DrivenGame& guest = LaunchToHome();
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(host, guest, "BlockToggle"));
    EXPECT_TRUE(guest.State().ShowsText("Block"));

    ASSERT_TRUE(AllReach([](const DrivenState& state) { return !state.HasPanel("Tutorial"); }));
    host.Tap("ChatButton");
    host.Tap("ThrowTomato");
    guest.Step(0.5s);
    host.Tap("PhraseTab");
    host.Tap("Text_GoodLuck");
    guest.Step(1s);
    EXPECT_EQ(guest.State().TextOf("BubblePhrase"), "Good luck!");
    EXPECT_NE(guest.State().Find("Splash"), nullptr);

    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(host, guest));
    StepAll(4s);
    ExpectSameResult(host, guest);
    guest.Tap("NewGameButton");
    StepAll(1s);
    host.Tap("OkButton");
    ASSERT_TRUE(AllReach("Game"));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(host, guest));
    StepAll(4s);
    ExpectSameResult(host, guest);

    // This time both ask at once.
    host.Do("tap NewGameButton");
    guest.Do("tap NewGameButton");
    ASSERT_TRUE(AllReach("Game"));
    StepAll(3s);
    guest.Tap("BackButton");
    guest.Tap("CancelButton"); // It reads "Leave".
    StepAll(3s);
    EXPECT_TRUE(host.State().ShowsText("left the match"));
    host.Tap("OkButton");
    ASSERT_TRUE(host.Reaches("NoBetGameResults"));
    EXPECT_TRUE(host.State().ShowsText("Victory!"));

    EXPECT_EQ(CoinsAtHome(host), StartingCoins - ProjectileCost);
    EXPECT_EQ(CoinsAtHome(guest), StartingCoins);
}

/// Friends play whole matches in every mode, each on a table that is drawn at every frame, in a window of a player's
/// size, by the software renderer that a machine without a graphics card uses. The server deals known matches, whose
/// rounds end in every way in every mode; a soak plays others, and fails only for a fault:
/// PIPSTONE_FRIENDS_SEED=7 PIPSTONE_FRIENDS_MATCHES=60 ./test.sh -R FriendsOnDrawnTables
class FriendsOnDrawnTables : public OnlinePlay {
protected:
    /// How each mode's rounds have ended so far.
    struct RoundEnds {
        int Blocked = 0;
        int WentOut = 0;
    };

    /// A deal for each mode in the order they are played, whose rounds end in both ways within the first match.
    static constexpr std::array KnownDeals{2001, 3002, 1029};
    static constexpr int MostMatchesPerModeOfAShortRun = 3;

    static std::uint32_t Seed() { return FromEnvironment<std::uint32_t>("PIPSTONE_FRIENDS_SEED", 1, 1); }
    static int SoakMatches() { return FromEnvironment<int>("PIPSTONE_FRIENDS_MATCHES", 0, 0); }
    static bool IsSoak() { return std::getenv("PIPSTONE_FRIENDS_SEED") || SoakMatches() > 0; }

    /// A soak's deals come from its seed, so that a fault that it finds can be played again.
    static std::vector<int> Deals()
    {
        if (!IsSoak()) {
            return {KnownDeals.begin(), KnownDeals.end()};
        }
        std::mt19937 random(Seed());
        std::vector<int> deals(std::max(SoakMatches(), 3));
        std::ranges::generate(deals, [&] { return 1 + static_cast<int>(random() % 1'000'000'000); });
        return deals;
    }

    FriendsOnDrawnTables() : OnlinePlay(25, Deals()) {}

    /// Where a player's window stands on a common screen, as the game sizes it at its start.
    static constexpr const char* PlayersWindow = "547x972";

    DrivenGame& LaunchDrawn(std::uint32_t seed)
    {
        DrivenGame& game = Launch(seed);
        game.Do(fmt::format("window {}", PlayersWindow));
        game.Do("draw on");
        EXPECT_TRUE(game.Reaches("Main"));
        game.Step(1s);
        return game;
    }

    /// Joins by the code, and steps both until both tables have opened, watching that neither passes through home.
    void JoinWithoutPassingHome(DrivenGame& host, DrivenGame& guest, const std::string& code)
    {
        TypeRoomCode(guest, code);
        guest.Do("tap JoinButton");
        for (Seconds waited{}; waited < 20s; waited += 0.1s) {
            bool bothAtTheTable = true;
            for (DrivenGame* game : {&host, &guest}) {
                const DrivenState state = game->State();
                ASSERT_EQ(state.Find("OnlineButton"), nullptr) << "Home shows on the way to the table";
                bothAtTheTable &= state.Screen == "Game";
                game->Step(0.1s);
            }
            if (bothAtTheTable) {
                return;
            }
        }
        FAIL() << "The friends never reach the table";
    }

    /// Both play until both show their results, and each round summary that the host shows is counted.
    void PlayCountingRoundEnds(DrivenGame& host, DrivenGame& guest, RoundEnds& ends)
    {
        bool onSummary = false;
        for (Seconds played{}; played < 30min; played += 0.5s) {
            const DrivenState one = host.PlayAMoment(PlayStyle::Taps);
            const DrivenState other = guest.PlayAMoment(PlayStyle::Drags);
            const bool summary = one.Find("BonePanel") != nullptr;
            if (summary && !onSummary) {
                ++(one.ShowsText("Blocked!") ? ends.Blocked : ends.WentOut);
            }
            onSummary = summary;
            if (IsOnResults(one) && IsOnResults(other)) {
                return;
            }
        }
        FAIL() << "The match hangs";
    }

    /// From the host's room to both results, and home again.
    void PlayAMatch(DrivenGame& host, DrivenGame& guest, const std::string& mode, RoundEnds& ends)
    {
        ASSERT_NO_FATAL_FAILURE(JoinWithoutPassingHome(host, guest, OpenRoom(host, mode + "Toggle")));
        ASSERT_NO_FATAL_FAILURE(PlayCountingRoundEnds(host, guest, ends));
        ExpectSameResult(host, guest);
        for (DrivenGame* game : {&host, &guest}) {
            game->Step(4s);
            game->Do("home");
            ASSERT_TRUE(game->Reaches("Main"));
            // Home may greet a player who has gone up a level.
            do {
                game->Step(2s);
            } while (Dismiss(*game));
            ASSERT_NE(game->State().Find("FriendsButton"), nullptr) << "Something stays over home";
        }
    }
};

TEST_F(FriendsOnDrawnTables, PlayWholeMatchesInEveryModeWithBlockedRoundsAndRoundsWonByGoingOut)
{
    const std::uint32_t seed = Seed();
    const int soakMatches = SoakMatches();
    DrivenGame& host = LaunchDrawn(seed);
    DrivenGame& guest = LaunchDrawn(seed + 1);

    const std::array<std::string, 3> modes{"Draw", "Block", "Fives"};
    std::map<std::string, RoundEnds> ends;
    int played = 0;
    const auto playAMatch = [&](const std::string& mode) {
        PlayAMatch(host, guest, mode, ends[mode]);
        fmt::print("Match {} ({}): so far {} blocked and {} won by going out\n", ++played, mode, ends[mode].Blocked,
                   ends[mode].WentOut);
    };
    if (IsSoak()) {
        while (played < std::max<int>(soakMatches, modes.size())) {
            ASSERT_NO_FATAL_FAILURE(playAMatch(modes.at(played % modes.size())));
        }
    } else {
        // Each mode plays until its rounds have ended in both ways, which the known deals do in its first match.
        for (const std::string& mode : modes) {
            for (int match = 0;
                 match < MostMatchesPerModeOfAShortRun && (ends[mode].WentOut == 0 || ends[mode].Blocked == 0);
                 ++match) {
                ASSERT_NO_FATAL_FAILURE(playAMatch(mode));
            }
            EXPECT_GT(ends[mode].WentOut, 0) << mode;
            EXPECT_GT(ends[mode].Blocked, 0) << mode;
        }
    }
    fmt::print("{} matches with seed {}\n", played, seed);
}

TEST_F(OnlinePlay, AJoinedRoomScreenStaysDimmedUntilTheLobbyCoversIt)
{
    DrivenGame& host = LaunchToHome();
    DrivenGame& guest = LaunchToHome();
    TypeRoomCode(guest, OpenRoom(host, "DrawToggle"));
    guest.Do("tap JoinButton");
    // Frame by frame, since one bright frame is what the player would see.
    for (int frame = 0;; ++frame) {
        ASSERT_LT(frame, 1200) << "The guest never reaches the lobby";
        const DrivenState state = guest.State();
        const bool showsRoom = state.Find("<screens/JoinRoomScreen.qml>") != nullptr;
        const bool dims = state.Find("|panels/LoadingPanel.qml|") != nullptr;
        ASSERT_TRUE(!showsRoom || dims) << "At frame " << frame;
        if (state.Screen == "Lobby" && !showsRoom && !dims) {
            break;
        }
        for (DrivenGame* game : {&host, &guest}) {
            game->Step(Puppeteer::FrameTime);
        }
    }
}

TEST_F(OnlinePlay, AnUnansweredRematchEndsOnBothSidesAndNothingOfItStaysOverTheNextTable)
{
    DrivenGame& host = LaunchToHome();
    DrivenGame& guest = LaunchToHome();
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(host, guest, "DrawToggle"));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(host, guest));
    StepAll(4s);

    host.Tap("NewGameButton");
    ASSERT_TRUE(Sees(guest, "Play again?"));
    StepAll(19s);
    ASSERT_TRUE(Sees(guest, "The time for a rematch has run out."));
    EXPECT_FALSE(guest.State().ShowsText("Play again?"));
    EXPECT_TRUE(host.State().ShowsText("didn't answer in time"));
    for (DrivenGame* game : {&host, &guest}) {
        game->Tap("OkButton");
    }
    StepAll(10s);
    EXPECT_TRUE(AllReach(IsOnResults));

    // Asked again, and answered in time.
    host.Tap("NewGameButton");
    ASSERT_TRUE(Sees(guest, "Play again?"));
    guest.Tap("OkButton");
    ASSERT_TRUE(AllReach("Game"));
    StepAll(1s);
    for (DrivenGame* game : {&host, &guest}) {
        EXPECT_FALSE(game->State().HasPanel("Message"));
    }
}

/// Each device counts both players' turns, and one that runs behind, as a busy one does, or hears of moves late, ends
/// its player's turn after the other device has counted out that turn and its overtime. Both must still agree on how
/// the match went.
TEST_F(OnlinePlay, ATurnThatOneDeviceCountsOutWhileTheOtherStillPlaysItEndsTheSameOnBoth)
{
    DrivenGame& host = LaunchToHome();
    DrivenGame& guest = LaunchToHome();
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(host, guest, "DrawToggle"));
    // The ring that times the turn stands at the player's own seat, on the left, on the device of the one to move.
    const auto movesNow = [](DrivenGame& game) {
        const DrivenState state = game.State();
        const VisibleObject* ring = state.Find("Ring");
        return ring && ring->Corner.X < 540;
    };
    ASSERT_TRUE(AllReach([&](const DrivenState&) { return movesNow(host) != movesNow(guest); }));
    DrivenGame& mover = movesNow(host) ? host : guest;
    DrivenGame& other = &mover == &host ? guest : host;

    // Half as slow again: the other device has counted out the 30 s of the turn and the 10 s of overtime when the
    // mover's hand plays by itself at 30 s of its own.
    for (Seconds played{}; played < 32s; played += 0.5s) {
        mover.Step(0.5s);
        other.Step(0.75s);
    }
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(host, guest));
    StepAll(4s);
    ExpectSameResult(host, guest);
}

TEST_F(OnlinePlay, ARoomLinkLeadsToAMatchThatEndsWhileAProxyDelaysAndCuts)
{
    DrivenGame& host = LaunchToHome();
    DrivenGame& guest = LaunchToHome();
    const std::string code = OpenRoom(host, "FivesToggle");
    guest.Do("link " + ShareLink(host));
    EXPECT_THAT(host.Clipboard(), testing::HasSubstr(code));
    ASSERT_TRUE(AllReach("Game"));

    m_Proxy.Misbehave(TestSeed(), 0.02);
    m_Proxy.CutNext(FlakyProxy::Cut::BeforeGame);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(host, guest));
    ExpectSameResult(host, guest);
}

TEST_F(OnlinePlay, AKilledStrangerIsReplacedOrTimedOut)
{
    DrivenGame& survivor = LaunchToHome();
    DrivenGame& victim = LaunchToHome();
    ASSERT_NO_FATAL_FAILURE(MeetInLobby("DrawButton"));
    StepAll(3s);
    victim.Kill();
    EXPECT_TRUE(survivor.PlaysUntil("BetGameResults"));
}

TEST_F(OnlinePlay, AKilledFriendLosesByTheTimeOut)
{
    DrivenGame& host = LaunchToHome();
    DrivenGame& guest = LaunchToHome();
    ASSERT_NO_FATAL_FAILURE(MeetInRoom(host, guest, "DrawToggle"));
    StepAll(3s);
    guest.Kill();
    ASSERT_TRUE(host.PlaysUntil("NoBetGameResults"));
    EXPECT_TRUE(host.State().ShowsText("Victory!"));
    EXPECT_EQ(host.State().TextOf("P2ScoreLabel"), "0");
}

TEST_F(OnlinePlay, WithTheServerDownTheLobbySeatsASimulatedOpponent)
{
    DrivenGame& game = *m_Games.emplace_back(new DrivenGame({"--server", m_Server.Url()}));
    ASSERT_TRUE(game.Reaches("Main"));
    game.Step(1s);
    m_Server.Kill();
    ASSERT_NO_FATAL_FAILURE(MeetInLobby("BlockButton"));
    EXPECT_NE(game.State().Find("ChatButton"), nullptr);
}

TEST_F(OnlinePlay, AHostilePeerNeitherCrashesNorHangsTheTable)
{
    DrivenGame& game = LaunchToHome();
    for (const char* report : {"selected bone", "No valid bone ending found"}) {
        game.Tolerate(report);
    }
    std::mt19937 random(TestSeed());
    const auto below = [&](unsigned limit) { return random() % limit; };
    // Whatever cannot be applied ends a match, so each kind of mischief gets a match of its own.
    const std::vector<std::function<std::string()>> mischiefs = {
        [&] { return fmt::format("3;{}:{}:{}", below(30), below(30), below(8)); },
        [&] { return fmt::format("4;{}", below(28)); },
        [&] { return fmt::format("{};{}", std::array{1, 2, 5, 6, 8, 10, 12, 13, 14, 99}[below(10)], below(40)); },
    };
    for (const auto& mischief : mischiefs) {
        WirePeer peer(m_Server.Port());
        peer.JoinRoom(OpenRoom(game, "DrawToggle"));
        peer.Say("1");
        peer.Say("2");
        Seconds played{};
        for (; played < 10min && !IsOnResults(game.PlayAMoment()); played += 0.5s) {
            Dismiss(game);
            if (peer.IsDone()) {
                peer.Say(mischief());
            }
            peer.Exchange();
        }
        ASSERT_LT(played, 10min) << "The match hangs";
        do {
            game.Step(1s);
        } while (Dismiss(game));
        EXPECT_EQ(CoinsAtHome(game), StartingCoins);
    }
}

TEST_F(OnlinePlay, AnInvitationThatOpensAFriendsFirstStartRewardsTheInviterOnce)
{
    DrivenGame& inviter = LaunchToHome();
    inviter.Do("open InviteFriend");
    inviter.Step(0.5s);
    const std::string link = ShareLink(inviter);

    DrivenGame& invited = Launch();
    for (int start = 0; start < 2; ++start) {
        invited.Do("link " + link);
        ASSERT_TRUE(invited.Reaches("Main"));
        invited.Step(2s);
        for (DrivenGame* game : {&invited, &inviter}) {
            game->Quit();
            game->Start();
        }
        // Rewards are offered when the player comes back to the home screen.
        inviter.Step(3s);
        inviter.Do("open Rules");
        inviter.Step(0.5s);
        inviter.Do("back");
        EXPECT_EQ(inviter.Reaches("InviteReward", 2s), start == 0);
        inviter.Step(3s);
        EXPECT_EQ(CoinsAtHome(inviter), StartingCoins + 500);
    }
}

} // namespace
} // namespace Pipstone
