/*
 * Runs the game's database client and its match channel against a test server, with the game's
 * side going through a proxy that can cut connections. Each of the two seats of a match has a
 * mailbox (Rcv) and a Ping entry in the database. A sender writes number;operation;payload into
 * the other seat's mailbox, and the receiver empties it as the receipt, which frees it for the
 * next message. The peer reads and writes the same entries past the proxy, so a test sees what the
 * server holds. SeatBoth must come before Connect, because it makes the seats that the channel
 * uses.
 */
#include "online/backend/FirebaseDB.h"
#include "online/match/FirebaseCommunicator.h"
#include "online/match/MatchmakingServer.h"
#include "platform/Reachability.h"
#include "support/FlakyProxy.h"
#include "support/OnlineTest.h"
#include "support/WirePeer.h"

namespace Pipstone {
namespace {

using namespace testing;
using enum MatchOperation;

/// The game and a peer, seated in a match. The game reaches the database through a proxy.
class ChannelTest : public OnlineTest {
protected:
    ChannelTest()
    {
        Settings::Set("DatabaseUrl", m_Proxy.Url());
        SignIn();
        SeatBoth();
    }

    static FirebaseCommunicator& Channel() { return FirebaseCommunicator::Instance(); }

    void SeatBoth()
    {
        m_Peer.JoinRoom(Await(MatchmakingServer::CreateRoom(Await(FirebaseAuth::TokenAsync()).value(), 0)));
    }

    void Connect()
    {
        m_Received.clear();
        Channel().Connect(m_Peer.GameSeat(), m_Peer.OwnSeat());
        Channel().RegisterOnReceiverCallback([this](const MatchMessage& message) {
            m_Received.push_back(std::to_string(static_cast<int>(message.Operation)) + ";" + message.Payload);
        });
    }

    std::string GameMailbox() const { return m_Peer.GameSeat() + "/Rcv"; }
    std::string PeerMailbox() const { return m_Peer.OwnSeat() + "/Rcv"; }

    [[nodiscard]] bool StepUntilHolds(const std::string& path, const std::string& text)
    {
        return StepUntil([&] { return m_Peer.Read(path) == text; });
    }

    // Both take the port of the base class's server, which exists by then. The peer goes straight
    // to that port, so a cut hits the game's traffic and not the peer's.
    FlakyProxy m_Proxy{m_Server.Port()};
    WirePeer m_Peer{m_Server.Port()};
    std::vector<std::string> m_Received;
};

using DatabaseTest = ChannelTest;

TEST_F(DatabaseTest, AListenerHearsTheValueAndEveryChangeAcrossALostConnection)
{
    const std::string path = m_Peer.GameSeat() + "/Ping";
    std::vector<std::string> values;
    const int listener =
        FirebaseDB::AddValueChangeListener(path, [&](const DataSnapshot& value) { values.push_back(value.RawJson); });
    Step(1s);
    for (const char* text : {"", "1", "1"}) {
        Await(FirebaseDB::PostString(path, text));
    }
    m_Proxy.CutNext(FlakyProxy::Cut::BeforeServer);
    // Run starts this write without waiting for it, so the removal is asked for while the write
    // may still be under way.
    ApplicationTasks().Run(FirebaseDB::PostString(path, "2"));
    Await(FirebaseDB::RemoveValue(path));
    FirebaseDB::RemoveValueChangeListener(listener);
    Await(FirebaseDB::PostString(path, "unheard"));

    // The first entry is the missing value at the start and the last is the removal. The second
    // "1" changes nothing and makes no call. The "2" is heard in spite of the cut, and before the
    // removal that followed it.
    EXPECT_THAT(values, ElementsAre("", R"("")", R"("1")", R"("2")", ""));
    EXPECT_EQ(m_Proxy.CutCount(), 1);
}

TEST_F(DatabaseTest, FailuresReachTheCaller)
{
    const auto errorOf = [&](Task<> operation) {
        Await(std::move(operation));
        return TakeErrors();
    };
    EXPECT_THAT(errorOf(FirebaseDB::PostString("Lobby/other/Ping", "1")), ElementsAre(HasSubstr("permission_denied")));
    EXPECT_THAT(errorOf(FirebaseDB::PostString("Lobby//Ping", "1")), Contains(HasSubstr("Invalid Path")));

    bool wasRefused = false;
    FirebaseDB::AddValueChangeListener("Lobby/other", {}, [&](const DatabaseError&) { wasRefused = true; });
    EXPECT_TRUE(StepUntil([&] { return wasRefused; }));

    Reachability::Force(false);
    // Without a connection the write gives up after its 10 seconds. It must not go out once the
    // connection is back, so the mailbox has to read empty afterwards.
    EXPECT_THAT(errorOf(FirebaseDB::PostString(PeerMailbox(), "late", 10s)), ElementsAre(HasSubstr("timed out")));
    Reachability::Force(true);
    EXPECT_EQ(Await(FirebaseDB::GetJSON(PeerMailbox())).Text(), "");
}

TEST_F(ChannelTest, WritesOneMessageAtATime)
{
    // Neither a message sent before Connect nor a None takes a number: StartGame goes out as 0 and
    // the move as 1. The move waits until the peer empties the mailbox.
    Channel().SendMessage({.Operation = OnPlayerSkip});
    Connect();
    Channel().SendMessage({.Operation = StartGame});
    Channel().SendMessage({.Operation = None});
    Channel().SendMessage({.Operation = OnPlayerMove, .Payload = "17:12:6"});
    Step(2s);
    EXPECT_EQ(m_Peer.Read(PeerMailbox()), "0;1");

    m_Peer.Write(PeerMailbox(), "");
    EXPECT_TRUE(StepUntilHolds(PeerMailbox(), "1;3;17:12:6"));
}

TEST_F(ChannelTest, DropsRepeatsGapsAndRubbish)
{
    Connect();
    // After 0 the channel expects 1, so the second "0;2" is a repeat and "3;4;12" a gap. "1" and
    // "2;x" carry the expected numbers and use them up without being delivered, which is why 3 is
    // then accepted, with its extra field 9 dropped. The mailbox is emptied even for rubbish, or
    // the sender would wait for ever.
    for (const char* text : {"0;2", "0;2", "3;4;12", "rubbish", ";;", "1", "2;x", "3;12;7;9", "99999999999;2"}) {
        m_Peer.Write(GameMailbox(), text);
        ASSERT_TRUE(StepUntilHolds(GameMailbox(), ""));
    }
    EXPECT_THAT(m_Received, ElementsAre("2;", "12;7"));
}

TEST_F(ChannelTest, AReceiptWhoseAnswerWasLostDoesNotWipeTheNextMessage)
{
    Connect();
    Step(1s);
    m_Peer.Write(GameMailbox(), "0;2");
    ASSERT_TRUE(StepUntil([&] { return !m_Received.empty(); }));
    // The message has arrived, so what gets cut is the answer to the game's receipt. The server
    // has emptied the mailbox, but the game cannot know that, and a blind second try would wipe
    // "1;5".
    m_Proxy.CutNext(FlakyProxy::Cut::BeforeGame);
    ASSERT_TRUE(StepUntil([&] { return m_Proxy.CutCount() == 1; }));
    ASSERT_EQ(m_Peer.Read(GameMailbox()), "");

    m_Peer.Write(GameMailbox(), "1;5");
    Step(2s);
    EXPECT_THAT(m_Received, ElementsAre("2;", "5;"));
}

TEST_F(ChannelTest, PingsTellWhetherThePeerIsThere)
{
    Connect();
    Step(14s);
    EXPECT_EQ(Channel().CurrentPingStatus(), PingStatus::Ok);
    Step(2s);
    EXPECT_EQ(Channel().CurrentPingStatus(), PingStatus::BothOverdue);

    // Emptying the game's Ping entry answers the peer's ping and settles the incoming half. The
    // outgoing half stays overdue until the peer empties the entry at its own seat.
    m_Peer.Write(m_Peer.GameSeat() + "/Ping", "1");
    EXPECT_TRUE(StepUntilHolds(m_Peer.GameSeat() + "/Ping", ""));
    EXPECT_EQ(Channel().CurrentPingStatus(), PingStatus::OutgoingPingAckOverdue);
    m_Peer.Write(m_Peer.OwnSeat() + "/Ping", "");
    EXPECT_TRUE(StepUntil([] { return Channel().CurrentPingStatus() == PingStatus::Ok; }));
}

TEST_F(ChannelTest, ADelayedCloseEndsWithItsOwnConnection)
{
    Connect();
    Channel().CloseAfter(2s);
    // The new connection is made before the 2 seconds are over, and the 3 second step passes them.
    // The channel must still send, numbering from 0 again.
    SeatBoth();
    Connect();
    Step(3s);
    Channel().SendMessage({.Operation = StartGame});
    EXPECT_TRUE(StepUntilHolds(PeerMailbox(), "0;1"));
}

/// Each repetition has new seeds, so --gtest_repeat=34 makes a run of over a hundred matches.
TEST_F(ChannelTest, NothingIsLostOrDoubledWhileAProxyDelaysAndCuts)
{
    static unsigned seed = 0;
    for (int match = 0; match < 3; ++match) {
        m_Proxy.Misbehave(++seed, 0.06);
        SeatBoth();
        Connect();
        std::vector<std::string> script;
        for (int move = 0; move < 30; ++move) {
            script.push_back("3;" + std::to_string(move));
            m_Peer.Say(script.back());
            Channel().SendMessage({.Operation = OnPlayerMove, .Payload = std::to_string(move)});
        }
        const bool isOver = StepUntil(
            [&] {
                m_Peer.Exchange();
                // The comparison is "at least", so a doubled message also ends the wait and then
                // shows up as a difference from the script.
                return m_Received.size() >= script.size() && m_Peer.Heard().size() >= script.size();
            },
            5min);
        EXPECT_TRUE(isOver);
        ASSERT_EQ(m_Received, script) << "with seed " << seed;
        ASSERT_EQ(m_Peer.Heard(), script) << "with seed " << seed;
    }
    EXPECT_GT(m_Proxy.CutCount(), 3);
}

} // namespace
} // namespace Pipstone
