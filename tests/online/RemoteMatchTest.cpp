/*
 * Plays whole matches between the real match store and a peer on the wire, from the room to the
 * result. StartFriendMatch opens a room that the peer joins, and a background task then keeps the
 * peer's messages moving. PlayRemoteRound lets the two sides act in turn, each step waiting until
 * the other side has seen the last one. The database is reached through a proxy that delays and
 * cuts, so a lost or doubled message would leave the two sides waiting or out of step.
 */
#include "base/Random.h"
#include "engine/FrameLoop.h"
#include "match/search/RandomPlay.h"
#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/FirebaseBridge.h"
#include "online/match/FirebaseMatchHandler.h"
#include "platform/Settings.h"
#include "support/FlakyProxy.h"
#include "support/MatchTest.h"
#include "support/TestServer.h"
#include "support/WirePeer.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

using namespace testing;
using enum BoardPlayerType;

/// The match store with a remote seat, from the room to the result. The peer finds its moves on the game's own board.
class RemoteMatchTest : public MatchTest {
protected:
    RemoteMatchTest()
    {
        // The addresses have to be set before the bridge starts and the player signs in. Only the
        // database goes through the proxy; the server itself is reached directly.
        Settings::Set("Server", m_Server.Url());
        Settings::Set("DatabaseUrl", m_Proxy.Url());
        FirebaseBridge::Initialize();
        Await(AnonymousAuthHandler::Authenticate());
    }

    void StartFriendMatch(DominoMode mode)
    {
        bool hasStarted = false;
        const auto start = [&](const MatchParams& match) {
            Store().InitializeWithParams({.MatchType = MatchType::RemoteFriend,
                                          .DominoMode = mode,
                                          .AdvType = EAdvType::Remote,
                                          .MatchParams = match});
            hasStarted = true;
        };
        FirebaseMatchHandler::Instance()->CreateRoom(static_cast<int>(mode), start, {},
                                                     [this](const std::string& room) {
                                                         m_Peer.JoinRoom(room);
                                                         m_Peer.Say("1");
                                                         // A test may start several matches with the same
                                                         // peer. The loop of the last match is stopped first,
                                                         // or two loops would exchange for one peer.
                                                         m_Tasks.CancelAll();
                                                         m_Tasks.Run(KeepExchanging());
                                                     });
        ASSERT_TRUE(StepUntil([&] { return hasStarted; }));
    }

    Task<> KeepExchanging()
    {
        // The loop has no end of its own: it runs until its scope is cancelled, by the next match
        // or at the end of the test.
        while (true) {
            m_Peer.Exchange();
            co_await Delay(50ms);
        }
    }

    std::size_t Answers() const
    {
        // A command of the peer shows up in the game as one of these three events, so their sum
        // rises by one for each command that is taken in.
        return Count<GameAdvInformMove>() + Count<GameAdvBeginDraw>() + Count<GameAdvInformSkip>();
    }

    /// Each side waits until the other has got its last action, as players do.
    void PlayRemoteRound()
    {
        m_Peer.Say("2");
        // The peer's list still holds the messages of earlier rounds, so it is the last entry that
        // has to be the game's "2".
        ASSERT_TRUE(StepUntil(
            [&] { return Store().AdversaryReady() && !m_Peer.Heard().empty() && m_Peer.Heard().back() == "2"; }));
        while (!Store().RoundFinished()) {
            if (Store().AwaitsAction(Player1)) {
                // Counted before the action, because the message may be on its way as soon as the
                // game has acted. Exactly one more is expected, so a doubled message fails here
                // too.
                const std::size_t heard = m_Peer.Heard().size();
                ActAtRandom();
                ASSERT_TRUE(StepUntil([&] { return m_Peer.Heard().size() == heard + 1; }));
            } else {
                const std::size_t answers = Answers();
                m_Peer.Say(RandomCommand());
                ASSERT_TRUE(StepUntil([&] { return Answers() == answers + 1; }));
            }
            StepFrames(2);
        }
    }

    TestServer m_Server{{"MaxScore=20"}};
    FlakyProxy m_Proxy{m_Server.Port()};
    WirePeer m_Peer{m_Server.Port()};
    // Declared after the peer and so destroyed before it, since the loop in this scope uses the
    // peer.
    TaskScope m_Tasks;
};

/// Each repetition has new seeds, so --gtest_repeat=34 makes a run of over a hundred matches.
TEST_F(RemoteMatchTest, MatchesOfEveryModeFinishWhileAProxyDelaysAndCuts)
{
    static unsigned seed = 0;
    for (int match = 0; match < 3; ++match) {
        m_Proxy.Misbehave(++seed, 0.03);
        // The proxy and the choice of moves share one seed, so the number in a failure message is
        // enough to set up both again.
        Random::Seed(seed);
        ASSERT_NO_FATAL_FAILURE(StartFriendMatch(static_cast<DominoMode>(match)));
        while (Store().GameActive()) {
            // An ASSERT inside a helper leaves the helper alone. Without this check the loop would
            // go on with a broken match.
            ASSERT_NO_FATAL_FAILURE(PlayRemoteRound()) << "with seed " << seed;
            Dispatcher::Dispatch(GameClosedRoundResults{});
        }
        // A match that broke off, by a time-out or a failure, would also stop being active, so the
        // way it ended is checked as well.
        EXPECT_EQ(Store().MatchEndType(), MatchEndType::Normal);
        Dispatcher::Dispatch(OnGameClosedEvent{});
    }
    EXPECT_GT(m_Proxy.CutCount(), 0);
}

TEST_F(RemoteMatchTest, QuittingResignsBeforeTheProcessEnds)
{
    StartFriendMatch(DominoMode::Draw);
    Step(1s);
    FrameLoop::Quit();
    EXPECT_TRUE(StepUntil(FrameLoop::HasEnded, 1s));
    // The peer never says "2", so the game quits while it waits for the round to begin. The "9"
    // must still be sent before the process counts as ended, within the one second allowed.
    EXPECT_THAT(m_Peer.Heard(), ElementsAre("1", "2", "9"));
}

} // namespace
} // namespace Pipstone
