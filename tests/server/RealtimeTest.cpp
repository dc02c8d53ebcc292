/*
 * Checks matchmaking, private rooms and the realtime database from end to end, against a running
 * server. Players enter the lobby over their database lines, or create and join rooms by HTTP
 * calls, and then read, write and listen to the nodes of the match that results. The fixture signs
 * up three users and gives each a line of their own, so a test can compare what two players and an
 * outsider may do. Values that reach a line's listeners are gathered until the test takes them.
 */
#include "server/BackendTest.h"

#include <list>
#include <set>

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RealtimeTest : public BackendTest {
protected:
    explicit RealtimeTest(const std::vector<std::string>& settings = {}) : BackendTest(settings) {}

    static void EnterLobby(DatabaseLine& line, const User& user, int mode = 0, int version = 1)
    {
        // The entry goes in before the listener, so the first value heard is normally the "0" that
        // stands for no match yet. The match's ID follows on the same listener once the player is
        // paired.
        EXPECT_TRUE(
            line.Put("Lobby/" + user.ID, {{"MatchID", "0"}, {"Mode", mode}, {"Version", version}, {"Ping", "1"}}));
        EXPECT_TRUE(line.Listen("/Lobby/" + user.ID + "/MatchID"));
    }

    /// The path of a new match of Ann and Bob.
    std::string StartMatch() const
    {
        // Uses HTTP calls alone, so it also works after a restart, when the fixture's database
        // lines are gone.
        const std::string code = CallAs(Ann, "POST /createRoom?v=1&m=0").Body;
        return "Matches/" + CallAs(Bob, "POST /joinRoom?v=1&rid=" + code).Body;
    }

    /// The seeds of the next few matches, from a new start of the server.
    std::vector<std::string> SeedsAfterARestart()
    {
        Server.Kill();
        Server.Start();
        // AnnLine belonged to the server run that was just killed, so the seeds are read over a
        // new line. Ann's token outlasts the restart.
        DatabaseLine line(Server, Ann.IdToken);
        std::vector<std::string> seeds;
        for (int match = 0; match < 4; ++match) {
            seeds.push_back(line.Get(StartMatch() + "/Seed"));
        }
        return seeds;
    }

    const User Ann = SignUp("Ann");
    const User Bob = SignUp("Bob");
    const User Eve = SignUp("Eve");
    // The lines are declared after the users because they sign in with the users' tokens.
    DatabaseLine AnnLine{Server, Ann.IdToken};
    DatabaseLine BobLine{Server, Bob.IdToken};
    DatabaseLine EveLine{Server, Eve.IdToken};
};

TEST_F(RealtimeTest, TheLobbyPairsEqualKindsAndDescribesBothPlayers)
{
    Report(Ann, {{"Coins", 70}, {"Country", "pt"}, {"Portrait", 3}, {"XP", 40}});
    EnterLobby(AnnLine, Ann, 2);
    // Entering twice must not pair Ann with herself. The second listener only repeats the "0",
    // which is why she hears it twice below.
    EnterLobby(AnnLine, Ann, 2);
    EnterLobby(EveLine, Eve, 1);
    // Eve differs from the others first by mode (1 against 2), then by version (7 against 1), so
    // neither entry may be paired.
    EnterLobby(EveLine, Eve, 2, 7);
    EnterLobby(BobLine, Bob, 2);

    // Takes the newest value, so it does not matter whether Bob also heard "0" before he was
    // paired.
    const std::string matchID = BobLine.TakeValues().back();
    EXPECT_THAT(AnnLine.TakeValues(), ElementsAre("0", "0", matchID));
    EXPECT_THAT(EveLine.TakeValues(), ElementsAre("0", "0"));

    Json match = AnnLine.Get("Matches/" + matchID);
    EXPECT_EQ(match["Mode"], 2);
    EXPECT_GT(match["Timestamp"], 0);
    EXPECT_THAT(match["Seed"].get<std::string>(), testing::MatchesRegex("[1-9][0-9]*"));
    // Ann entered first and is Player1. The numbers she reported come back as text, with her coins
    // as the points.
    EXPECT_EQ(match["Player1"], Json({{"ID", Ann.ID},
                                      {"Name", "Ann"},
                                      {"Points", "70"},
                                      {"Country", "pt"},
                                      {"Portrait", "3"},
                                      {"XP", "40"},
                                      {"Rcv", ""},
                                      {"Ready", false}}));
    // Bob reported nothing, so his card shows the values of a new player.
    EXPECT_EQ(match["Player2"]["Points"], "1000");
    EXPECT_EQ(match["Player2"]["Portrait"], "0");
}

TEST_F(RealtimeTest, UnseededDealsDifferFromOneStartOfTheServerToTheNext)
{
    const std::vector<std::string> first = SeedsAfterARestart();
    EXPECT_NE(first, SeedsAfterARestart());
    // The four seeds within one run must differ from each other too.
    EXPECT_EQ(std::set(first.begin(), first.end()).size(), first.size());
}

class KnownDeals : public RealtimeTest {
protected:
    KnownDeals() : RealtimeTest({"DealSeeds=[5, 17, 42]"}) {}
};

TEST_F(KnownDeals, AreDealtInTurnFromEveryStartOfTheServer)
{
    // The fourth match wraps round to the first seed. A second start must begin at "5" again; if
    // the turn were carried over, it would begin at "17".
    for (int start = 0; start < 2; ++start) {
        EXPECT_THAT(SeedsAfterARestart(), ElementsAre("5", "17", "42", "5"));
    }
}

TEST_F(RealtimeTest, APlayerWhoLeftTheLobbyIsNotPaired)
{
    EnterLobby(AnnLine, Ann);
    // Ann's entry stays in the lobby and only her listener ends, which must be enough to keep her
    // from being paired. The path has no leading slash here, unlike in EnterLobby, and must still
    // name the same node.
    AnnLine.Ask("n", {{"p", "Lobby/" + Ann.ID + "/MatchID"}});
    EnterLobby(EveLine, Eve);
    EveLine.Wire.SendFrame("hang up on me");
    // Reads until the server has hung up, so that Bob does not enter while Eve is still connected.
    while (EveLine.Wire.ReadFrame()) {
    }
    EnterLobby(BobLine, Bob);
    EXPECT_THAT(BobLine.TakeValues(), ElementsAre("0"));
}

TEST_F(RealtimeTest, ARoomTakesOneFriendOfTheSameVersion)
{
    const std::string code = CallAs(Ann, "POST /createRoom?v=1&m=1").Body;
    ASSERT_THAT(code, testing::MatchesRegex("[^01OIL]{5}"));
    ASSERT_TRUE(AnnLine.Listen("Rooms/" + code + "/MatchID"));
    // Gives the body of a refusal, or "joined" on success, so an unexpected success cannot pass
    // for a reason.
    const auto failureOf = [&](const User& user, const std::string& query) {
        const WireReply reply = CallAs(user, "POST /joinRoom?" + query);
        return reply.Status >= 400 ? reply.Body : "joined";
    };
    EXPECT_EQ(failureOf(Bob, "v=2&rid=" + code), "2");
    // The encoded slash would make the code a path to a node inside the room, so it must count as
    // an unknown code.
    EXPECT_EQ(failureOf(Bob, "v=1&rid=" + code + "%2FMatchID"), "1");
    EXPECT_EQ(failureOf(Ann, "v=1&rid=" + code), "-1");
    EXPECT_TRUE(AnnLine.Put("Rooms/" + code + "/Ping", "1"));
    EXPECT_FALSE(AnnLine.Put("Rooms/" + code + "/MatchID", "mine"));
    EXPECT_FALSE(EveLine.Put("Rooms/" + code, nullptr));

    const std::string matchID = CallAs(Bob, "POST /joinRoom?v=1&rid=" + code).Body;
    EXPECT_THAT(AnnLine.TakeValues(), ElementsAre("0", matchID));
    EXPECT_EQ(BobLine.Get("Matches/" + matchID + "/Mode"), 1);
    // Removing a room that is already gone succeeds as well.
    EXPECT_TRUE(AnnLine.Put("Rooms/" + code, nullptr));
    EXPECT_TRUE(AnnLine.Put("Rooms/" + code, nullptr));

    for (int guess = 0; guess < 10; ++guess) {
        EXPECT_EQ(failureOf(Eve, "v=1&rid=" + code), "1");
    }
    // Ten unknown codes use up Eve's guesses, so the eleventh gets another answer for the same
    // code.
    EXPECT_EQ(failureOf(Eve, "v=1&rid=" + code), "-1");
}

TEST_F(RealtimeTest, ListenersGetEveryChangeInOrderAndNothingElse)
{
    const std::string player = StartMatch() + "/Player2";
    for (DatabaseLine* line : {&AnnLine, &BobLine}) {
        line->Listen(player + "/Rcv");
    }
    AnnLine.Put(player + "/Rcv", "0;1");
    // Writing the same value again tells the listeners nothing, and neither does the write to Ping
    // beside it. Of the five writes, three are heard, after the "" that was there at the start.
    AnnLine.Put(player + "/Rcv", "0;1");
    AnnLine.Put(player + "/Ping", "1");
    BobLine.Put(player + "/Rcv", "");
    BobLine.Put(player + "/Rcv", nullptr);
    for (DatabaseLine* line : {&AnnLine, &BobLine}) {
        EXPECT_THAT(line->TakeValues(), ElementsAre("", "0;1", "", nullptr));
    }

    // Bob's line now speaks for Eve, who may not read this match, so the listener he left on it
    // must fall silent.
    BobLine.Ask("auth", {{"cred", Eve.IdToken}});
    AnnLine.Put(player + "/Rcv", "1;2");
    EXPECT_THAT(BobLine.TakeValues(), IsEmpty());
}

TEST_F(RealtimeTest, EveryoneKeepsToTheirOwnNodes)
{
    const std::string match = StartMatch();
    EnterLobby(AnnLine, Ann);
    DatabaseLine stranger(Server, "");
    EXPECT_EQ(stranger.Ask("auth", {{"cred", Ann.RefreshToken}})["s"], "permission_denied");

    // The last path starts in Eve's own node and climbs out of it, so a check of its first parts
    // alone would let her through.
    for (const std::string& path : {match, match + "/Player1/Rcv", "Lobby/" + Ann.ID + "/Ping", std::string("Lobby"),
                                    std::string("/"), "Lobby/" + Eve.ID + "/../" + Ann.ID}) {
        for (DatabaseLine* line : {&EveLine, &stranger}) {
            EXPECT_EQ(line->Get(path), "Permission denied") << path;
            EXPECT_FALSE(line->Listen(path)) << path;
            EXPECT_FALSE(line->Put(path, "1")) << path;
        }
    }
    // Ann plays in this match, yet may not write the match as a whole, its seed, a player's ID or
    // anything beneath a mailbox. In her own lobby entry, MatchID is closed to her once the entry
    // is made.
    for (const std::string& path : {match, match + "/Seed", match + "/Player2/ID", match + "/Player2/Rcv/More",
                                    "Lobby/" + Ann.ID + "/MatchID", std::string("Rooms/AAAAA")}) {
        EXPECT_FALSE(AnnLine.Put(path, "1")) << path;
    }
    EXPECT_FALSE(AnnLine.Put(match + "/Player2/Rcv", {{"an", "object"}}));
    // The mailboxes of a match that the server never made, such as a test bench's.
    for (const char* path : {"Matches/AA_TEST_1/P2/Rcv", "Matches/AA_TEST_1/P1/Ping"}) {
        EXPECT_FALSE(AnnLine.Put(path, "0;1;x")) << path;
        EXPECT_FALSE(AnnLine.Listen(path)) << path;
    }
    // A match that does not exist reads as null even for an outsider, and is not refused.
    EXPECT_EQ(EveLine.Get("Matches/absent"), nullptr);
    EXPECT_EQ(AnnLine.Get(match + "/Player1/Rcv/0/9"), nullptr);
    // No array has such an index, so the path is malformed whatever the node holds.
    EXPECT_EQ(AnnLine.Get(match + "/Player1/Rcv/0/99999999999999999999999"), "Permission denied");
}

TEST_F(RealtimeTest, HostileFramesEndOnlyTheirOwnConnection)
{
    for (const std::string& frame : {std::string("{"), std::string("[]"), std::string(R"({"d":{"r":1e99,"a":"s"}})"),
                                     DatabaseRequest(1, "p", "7"), DatabaseRequest(1, "g", R"({"p":7})"),
                                     std::string(5000, '[') + std::string(5000, ']'), std::string(20'000, '0')}) {
        // Each line is closed before the next one opens, so these never push out EveLine, which is
        // needed below.
        DatabaseLine line(Server, Eve.IdToken);
        line.Wire.SendFrame(frame);
        // No frame at all may come back: the connection ends without an answer.
        EXPECT_EQ(line.Wire.ReadFrame(), std::nullopt) << frame.substr(0, 40);
    }

    int listeners = 0;
    // The nodes need not exist to be listened to. The bound of 100 ends the loop if no limit
    // applies; the 33rd listener should be refused.
    while (listeners < 100 && EveLine.Listen("Lobby/" + Eve.ID + "/" + std::to_string(listeners))) {
        ++listeners;
    }
    EXPECT_EQ(listeners, 32);

    AnnLine.Wire.SendFrame("0");
    EXPECT_TRUE(AnnLine.Listen("Lobby/" + Ann.ID));
}

TEST_F(RealtimeTest, AnAccountHoldsAFewConnectionsAndSigningInOnAnotherClosesTheOldest)
{
    // Ann's own line is her oldest, and four more fill her share.
    std::list<DatabaseLine> lines;
    for (int line = 0; line < 4; ++line) {
        EXPECT_TRUE(lines.emplace_back(Server, Ann.IdToken).Listen("Lobby/" + Ann.ID + "/MatchID"));
    }
    // With AnnLine these made five connections, one over the share of four, so the oldest was
    // closed.
    EXPECT_EQ(AnnLine.Wire.ReadFrame(), std::nullopt);
    for (DatabaseLine& line : lines) {
        EXPECT_TRUE(line.Listen("Lobby/" + Ann.ID + "/MatchID"));
    }
    EXPECT_TRUE(BobLine.Listen("Lobby/" + Bob.ID + "/MatchID"));
}

TEST_F(RealtimeTest, AConnectionThatStopsReadingIsDroppedAndHoldsNobodyUp)
{
    // Three listeners multiply what Bob is sent, until it outgrows the system's buffers and then the server's.
    const std::string match = StartMatch();
    // Each path holds the next, so one write to Rcv is sent to Bob three times.
    for (const char* inner : {"", "/Player2", "/Player2/Rcv"}) {
        BobLine.Listen(match + inner);
    }
    constexpr int Messages = 80;
    for (int message = 0; message < Messages; ++message) {
        // The number in front makes each value new, since an unchanged one would not be sent. Bob
        // reads nothing meanwhile, and about 1.9 MB (80 × 8000 × 3) is meant for him, yet each of
        // Ann's writes must still succeed.
        ASSERT_TRUE(AnnLine.Put(match + "/Player2/Rcv", std::to_string(message) + std::string(8000, 'x')));
    }
    int received = 0;
    while (BobLine.Wire.ReadFrame()) {
        ++received;
    }
    // Had Bob been sent everything, he would have at least 240 frames.
    EXPECT_LT(received, 3 * Messages);
}

} // namespace
} // namespace Pipstone
