/*
 * Takes FirebaseMatchHandler through its ways into a match: the lobby, a room of one's own and a
 * friend's room. Each callback adds its result to m_Outcomes, and Outcome waits for one, checks
 * that no second follows and empties the list for the next search. A match counts as found only
 * after a handshake over the channel, which Greet plays for the peer. Leaving a search has to be
 * silent, so some tests expect the list to stay empty.
 */
#include "engine/FrameLoop.h"
#include "online/match/FirebaseCommunicator.h"
#include "online/match/FirebaseMatchHandler.h"
#include "support/OnlineTest.h"
#include "support/ScriptedHttpServer.h"
#include "support/WirePeer.h"

namespace Pipstone {
namespace {

using namespace testing;
using enum MatchMakerResult;

class MatchmakingTest : public OnlineTest {
protected:
    /// Stands for the lobby's time-out among the outcomes.
    static constexpr MatchMakerResult Nobody = None;

    MatchmakingTest() { SignIn(); }

    static FirebaseMatchHandler& Handler() { return *FirebaseMatchHandler::Instance(); }

    auto OnMatch()
    {
        // A match that starts is recorded as Ok in the same list as the failures, so a search that
        // both starts and fails would show two entries.
        return [this](const MatchParams& match) {
            m_Match = match;
            m_Outcomes.push_back(Ok);
        };
    }

    auto OnFailure()
    {
        return [this](MatchMakerResult result) { m_Outcomes.push_back(result); };
    }

    void JoinLobby()
    {
        Handler().InitializeLobby();
        // The 2 is the mode that the match later reports, and the peer has to join with the same
        // one to be paired.
        Handler().JoinLobby(2, 10, OnMatch(), OnFailure(), [this] { m_Outcomes.push_back(Nobody); });
    }

    void CreateRoom()
    {
        Handler().CreateRoom(1, OnMatch(), OnFailure(), [this](const std::string& room) { m_Room = room; });
    }

    MatchMakerResult JoinRoom(const std::string& room)
    {
        Handler().JoinRoom(room, OnMatch(), OnFailure());
        return Outcome();
    }

    MatchMakerResult Outcome()
    {
        EXPECT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }));
        // The extra second gives a wrong second callback time to show up. The exchange then clears
        // the list, so that outcomes of one search are not taken for those of the next.
        Step(1s);
        EXPECT_THAT(m_Outcomes, SizeIs(1));
        return std::exchange(m_Outcomes, {}).at(0);
    }

    /// The peer's side of the handshake, and its first message of the match.
    MatchMakerResult Greet()
    {
        // "1" is StartGame and "2" is OnPlayerReady. The second already belongs to the match and
        // may arrive before its screen listens.
        m_Peer.Say("1");
        m_Peer.Say("2");
        EXPECT_TRUE(StepUntil([&] {
            m_Peer.Exchange();
            return !m_Outcomes.empty() && !m_Peer.Heard().empty();
        }));
        m_Peer.Exchange();
        return Outcome();
    }

    WirePeer m_Peer{m_Server.Port()};
    std::vector<MatchMakerResult> m_Outcomes;
    MatchParams m_Match;
    std::string m_Room;
};

TEST_F(MatchmakingTest, TheLobbyPairsAcrossAPauseAndKeepsEarlyMessagesForTheSeat)
{
    JoinLobby();
    Step(1s);
    FrameLoop::SetPaused(true);
    // The pause outlasts the search so far, yet no time-out may be reported. While paused the game
    // is not paired with the peer; after the pause it is.
    Step(11s);
    m_Peer.JoinLobby(2);
    EXPECT_FALSE(m_Peer.SitIfPaired());

    FrameLoop::SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return m_Peer.SitIfPaired(); }));
    EXPECT_EQ(Greet(), Ok);
    EXPECT_EQ(m_Match.P2Name, "Peer");
    EXPECT_EQ(m_Match.Mode, 2);
    EXPECT_EQ(m_Match.IsPlayer1, m_Peer.GameSeat().ends_with("1"));

    // The screen closes, which must not touch the match.
    Handler().LeaveLobby();
    MatchOperation next{};
    // The "2" that Greet sent has had no listener until now. The channel must have kept it, or the
    // match would wait for a player who is long ready.
    FirebaseCommunicator::Instance().RegisterOnReceiverCallback(
        [&](const MatchMessage& message) { next = message.Operation; });
    EXPECT_TRUE(StepUntil([&] { return next == MatchOperation::OnPlayerReady; }));

    // The old entry still names that match, and must not start it again.
    JoinLobby();
    EXPECT_EQ(Outcome(), Nobody);
}

TEST_F(MatchmakingTest, ASearchThatIsLeftAtAnyMomentEndsSilentlyAndLeavesNothingBehind)
{
    // Each round leaves after one frame more, from 0 to 11, so that the leaving falls into
    // different steps of the search. The lobby and a room take turns, so remains of one would
    // disturb the other.
    for (int frames = 0; frames < 12; ++frames) {
        JoinLobby();
        StepFrames(frames);
        Handler().LeaveLobby();
        CreateRoom();
        StepFrames(frames);
        Handler().LeaveRoom();
    }
    Handler().InitializeLobby();
    // Coming back from a pause must not revive a search that has been left.
    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
    Step(12s);

    m_Peer.JoinLobby(2);
    EXPECT_FALSE(m_Peer.SitIfPaired());
    EXPECT_EQ(m_Peer.Call("POST /joinRoom?v=1&rid=" + m_Room), "1");

    // The peer is still waiting in the lobby from above, so this search gets as far as an open
    // channel. Leaving at that point must close the channel in time and report nothing.
    JoinLobby();
    ASSERT_TRUE(StepUntil([] { return FirebaseCommunicator::Instance().IsEnabled(); }));
    Handler().LeaveLobby();
    Step(31s);
    EXPECT_FALSE(FirebaseCommunicator::Instance().IsEnabled());
    EXPECT_THAT(m_Outcomes, IsEmpty());
}

TEST_F(MatchmakingTest, AFriendJoinsTheRoom)
{
    CreateRoom();
    ASSERT_TRUE(StepUntil([&] { return !m_Room.empty(); }));
    m_Peer.JoinRoom(m_Room);
    EXPECT_EQ(Greet(), Ok);
    EXPECT_TRUE(m_Match.IsPlayer1);
    EXPECT_EQ(m_Match.Mode, 1);
}

TEST_F(MatchmakingTest, JoiningFailsForItsOwnReason)
{
    EXPECT_EQ(JoinRoom("NO&PE"), InvalidRoom);
    EXPECT_EQ(JoinRoom(m_Peer.Call("POST /createRoom?v=2&m=0")), InvalidRoomVersion);
    // The room is good but its owner never greets, so the handshake runs out and the channel has
    // to be closed again.
    EXPECT_EQ(JoinRoom(m_Peer.Call("POST /createRoom?v=1&m=0")), AdversaryTimeout);
    EXPECT_FALSE(FirebaseCommunicator::Instance().IsEnabled());

    ScriptedHttpServer script;
    Settings::Set("ServerStatusUrl", script.Url() + "/status");
    Settings::Set("FunctionsUrl", script.Url());
    const std::string open = R"({"Version":1,"Active":1})";
    // The first three rows vary the status answer, which is judged before the room. The others
    // keep the status open and vary the answer to joining: a refusal, a broken reply, a path that
    // is no seat, and a name under which nothing is stored.
    const std::vector<std::tuple<std::string, ScriptedReply, MatchMakerResult>> cases = {
        {R"({"Version":1,"Active":0})", {}, ServerMaintenance},
        {R"({"Version":2,"Active":1})", {}, VersionMismatch},
        {"rubbish", {}, ConnectionFailed},
        {open, {.Status = 403, .Body = "-1"}, AccessFailed},
        {open, {.Status = ScriptedReply::Raw}, ConnectionFailed},
        {open, {.Body = "../Lobby"}, AccessFailed},
        {open, {.Body = "neverwritten"}, AccessFailed},
    };
    for (const auto& [status, reply, result] : cases) {
        script.Script("/status", {{.Body = status}});
        script.Script("/joinRoom", {reply});
        EXPECT_EQ(JoinRoom("ABCDE"), result) << status << reply.Body;
    }
}

TEST_F(MatchmakingTest, ALostServerIsReportedOnce)
{
    CreateRoom();
    ASSERT_TRUE(StepUntil([&] { return !m_Room.empty(); }));
    m_Server.Kill();
    EXPECT_EQ(Outcome(), AccessFailed);
    // Long enough for the attempts still running to fail as well; none of them may report a second
    // time.
    Step(45s);
    EXPECT_THAT(m_Outcomes, IsEmpty());

    JoinLobby();
    EXPECT_EQ(Outcome(), ConnectionFailed);
}

TEST(MatchEntryTest, SeatsOnlyItsOwnPlayers)
{
    const MatchEntry match{.Player1 = {.ID = "a", .Name = "A"}, .Player2 = {.ID = "b"}};
    // P2Name is the other player's name from the point of view of the one who asks: for "b" it is
    // "A", although that is Player1.
    EXPECT_EQ(match.ParamsFor("b").value().P2Name, "A");
    EXPECT_EQ(match.ParamsFor("c"), std::nullopt);
}

} // namespace
} // namespace Pipstone
