/*
 * Tests the seat that stands for the remote player at the board. What the local player does goes
 * out as messages, and the peer's messages are checked against the board and turned into game
 * events. Seat builds a match with a fresh channel, board and recorder, Hear plays messages in and
 * PeerHears waits for those that come out. Messages without meaning are ignored, but a move or
 * draw that the board cannot follow ends the match on both devices. A bone's number is h(h+1)/2 +
 * l for its higher and lower half, so 6-4 is 21 + 4 = 25.
 */
#include "online/match/RemoteAdversary.h"

#include "config/Hawk.h"
#include "match/events/GameEvents.h"
#include "online/match/MatchmakingServer.h"
#include "support/Boards.h"
#include "support/EventRecorder.h"
#include "support/OnlineTest.h"
#include "support/WirePeer.h"

namespace Pipstone {
namespace {

using namespace testing;

class RemoteAdversaryTest : public OnlineTest {
protected:
    RemoteAdversaryTest() { SignIn(); }

    /// A new match in which the 6-4 (25) lies open and the peer is to move. It holds the 6-6 (27) and the 2-1 (4); the
    /// boneyard has the 0-0 (0) and the 6-0 (21).
    void Seat(std::string_view boneyard = "00 60")
    {
        m_Peer.JoinRoom(Await(MatchmakingServer::CreateRoom(Await(FirebaseAuth::TokenAsync()).value(), 0)));
        FirebaseCommunicator::Instance().Connect(m_Peer.GameSeat(), m_Peer.OwnSeat());
        m_Board = std::make_shared<Board>(BoardWith({}, "64 55", "66 21", boneyard));
        Play(*m_Board, "64");
        m_Board->PassTurn();
        m_Exits = 0;
        // A new recorder for each match, made after the board is set up, so that the counts cover
        // just what this seat does.
        m_Events.emplace();
        NewRound();
    }

    void NewRound()
    {
        // emplace destroys the old seat before it builds the new one, so two seats never share the
        // channel. The channel and the board stay as they are, as between two rounds.
        m_Seat.emplace([this] { ++m_Exits; });
        m_Seat->Initialize(m_Board);
    }

    /// The peer says these things, and the game takes them in.
    void Hear(const std::vector<std::string>& messages)
    {
        for (const std::string& message : messages) {
            m_Peer.Say(message);
        }
        EXPECT_TRUE(StepUntil([&] {
            m_Peer.Exchange();
            // After an exit nobody may be left to empty the mailbox, so the wait must not insist
            // on the peer being done.
            return m_Peer.IsDone() || m_Exits > 0;
        }));
        StepFrames(5);
    }

    [[nodiscard]] bool PeerHears(std::size_t count)
    {
        return StepUntil([&] {
            m_Peer.Exchange();
            return m_Peer.Heard().size() == count;
        });
    }

    WirePeer m_Peer{m_Server.Port()};
    std::shared_ptr<Board> m_Board;
    std::optional<EventRecorder> m_Events;
    std::optional<RemoteAdversary> m_Seat;
    int m_Exits = 0;
};

TEST_F(RemoteAdversaryTest, SendsWhatTheLocalPlayerDoesAcrossRounds)
{
    Seat();
    m_Seat->SetReady();
    m_Seat->OnMainPlayerMove(Bone(6, 6), m_Board->BoneEndings().at(0));
    // The same move again in one round is not sent twice. The new seat below has no memory of it
    // and sends the bone again, this time without an ending, as "3;27:0:0".
    m_Seat->OnMainPlayerMove(Bone(6, 6), m_Board->BoneEndings().at(0));
    m_Seat->OnMainPlayerDraw(9);
    m_Seat->OnMainPlayerSendChatMessage(ChatMessageType::Text_Wow);
    NewRound();
    m_Seat->OnMainPlayerMove(Bone(6, 6), std::nullopt);
    ASSERT_TRUE(PeerHears(5));

    // Closing the match right after resigning must not swallow the resignation.
    m_Seat->OnMainPlayerResign();
    m_Seat->Close();
    m_Seat.reset();
    ASSERT_TRUE(PeerHears(6));
    EXPECT_THAT(m_Peer.Heard(), ElementsAre("2", "3;27:25:6", "4;9", "12;15", "3;27:0:0", "9"));
    // The seat is already gone when the resignation arrives, so the channel has to outlive it,
    // send the message and then close by itself.
    Step(1s);
    EXPECT_FALSE(FirebaseCommunicator::Instance().IsEnabled());
}

TEST_F(RemoteAdversaryTest, TurnsThePeersMessagesIntoEvents)
{
    Seat();
    // The peer draws the 0-0 and the 6-0 and lays the 6-0 (21) at the 6 of the 6-4 (25). The move
    // is said twice but counts once, so these eight messages make seven events.
    Hear({"2", "4;0", "4;21", "3;21:25:6", "3;21:25:6", "12;3", "13;1", "8"});
    EXPECT_THAT(m_Events->Heard<GameAdvBeginDraw>(), SizeIs(2));
    EXPECT_THAT(m_Events->Heard<GameAdvInformMove>(), ElementsAre(Field(&GameAdvInformMove::Bone, Bone(6, 0))));
    EXPECT_FALSE(m_Events->Heard<GameAdvRematchAnswer>().at(0).Accepted);
    EXPECT_EQ(m_Events->Count(), 7U);

    // With an empty boneyard there is nothing to draw, so a draw message counts as a skip,
    // whatever bone it names.
    Seat("");
    Hear({"4;3", "9"});
    EXPECT_THAT(m_Events->Heard<GameAdvInformSkip>(), SizeIs(1));
    EXPECT_EQ(m_Exits, 1);
}

/// Either way: the device that has stopped waiting tells the other, whose player has then run out of time.
TEST_F(RemoteAdversaryTest, ATimeOutThatOneDeviceSettlesIsToldToTheOther)
{
    Seat();
    Hear({"10"});
    EXPECT_THAT(m_Events->Heard<GameOnLocalTimeout>(), SizeIs(1));
    m_Seat->CloseForTimeOut();
    ASSERT_TRUE(PeerHears(1));
    EXPECT_THAT(m_Peer.Heard(), ElementsAre("10"));
    Step(1s);
    EXPECT_FALSE(FirebaseCommunicator::Instance().IsEnabled());
}

TEST_F(RemoteAdversaryTest, APeerCannotPassForEverWithTheOnlyMoveThatIsLeft)
{
    Seat("");
    // Together these make one skip event, although the peer holds the 6-6 and could play it on the
    // open 6.
    Hear({"5", "5", "4;3"});
    EXPECT_THAT(m_Events->Heard<GameAdvInformSkip>(), SizeIs(1));
}

TEST_F(RemoteAdversaryTest, IgnoresWhatMeansNothing)
{
    Seat();
    // It is the peer's turn, yet a draw without a readable number is merely ignored, unlike a move
    // without one, which ends the match.
    Hear({"1", "77", "-3", "4", "4;x", "12;hello", "12;10", "12;-1", "13;2000000000"});
    Hawk::ChatDisabled() = true;
    // Now it is the game's turn. The move "3;27:25:6" would be good on the peer's own turn, and
    // "3;rubbish" would end the match there, but out of turn neither is looked at.
    m_Board->PassTurn();
    Hear({"12;3", "13;1", "3;27:25:6", "3;rubbish", "4;0", "5"});

    EXPECT_EQ(m_Events->Count(), 0U);
    EXPECT_EQ(m_Exits, 0);
}

TEST_F(RemoteAdversaryTest, ACommandThatCannotBeAppliedEndsTheMatchOnBothDevices)
{
    // 20 is the 5-5 in the game's hand and 0 is the 0-0, still in the boneyard. No bone 24 lies on
    // the table, and the 6-6 does not fit the 4 of bone 25. The peer already holds 27, so it
    // cannot draw it, and the second "4;0" asks for a bone that has left the boneyard.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"3"}, "Empty movement"},
        {{"3;27:25"}, "Empty movement"},
        {{"3;20:25:6"}, "does not possess"},
        {{"3;0:25:6"}, "does not possess"},
        {{"3;-1:25:6"}, "does not possess"},
        {{"3;27:24:6"}, "No valid bone ending"},
        {{"3;27:25:4"}, "No valid bone ending"},
        {{"4;27"}, "cannot draw"},
        {{"4;2000000000"}, "cannot draw"},
        {{"4;0", "4;0"}, "cannot draw"},
    };
    for (const auto& [messages, reason] : cases) {
        SCOPED_TRACE(messages.back());
        Seat();
        Hear(messages);
        // The match is over by now, so neither another bad move nor a resignation may add an
        // error, a message or an exit.
        Hear({"3;worse", "9"});
        ASSERT_TRUE(PeerHears(1));
        EXPECT_THAT(m_Peer.Heard()[0], StartsWith("11"));
        EXPECT_TRUE(StepUntil([] { return !FirebaseCommunicator::Instance().IsEnabled(); }, 3s));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(reason)));
        EXPECT_EQ(m_Exits, 1);
    }
}

TEST_F(RemoteAdversaryTest, ThePeersFailureEndsTheMatchWhateverItsReport)
{
    // The report is missing, unreadable or well-formed. It may help to explain the failure, but
    // the match ends the same way in each case.
    for (const char* report : {"11", "11;not base64", "11;e30="}) {
        Seat();
        Hear({report});
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("made the other player fail")));
        EXPECT_EQ(m_Exits, 1);
    }
}

} // namespace
} // namespace Pipstone
