/*
 * Checks the three kinds of opponent: the computer, the faker that poses as a person, and a remote
 * person. They listen to the same match events and answer with events of their own, which the
 * fixture records. A factory puts a note-taking seat in the remote person's place, so what a peer
 * would be told can be read as a list of words. Several tests share one opening, in which the
 * local player lays the double six.
 */
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "match/opponents/AdversaryManager.h"
#include "match/store/GameState.h"
#include "support/MatchTest.h"

namespace Pipstone {

namespace {

using enum BoardPlayerType;
using testing::ElementsAre;

/// After the double six of the first hand, the second can play only the six-blank.
constexpr int LocalStarts = 12345;

/// A remote person who only notes what they are told.
class NotingSeat final : public BaseAdversary {
public:
    // The notes belong to the fixture, so they can still be read after the seat has been closed or
    // replaced.
    explicit NotingSeat(std::vector<std::string>& notes) : m_Notes(notes) {}

    void SetReady() override { m_Notes.emplace_back("ready"); }
    void OnMainPlayerMove(Bone bone, const std::optional<BoneEnding>&) override { m_Notes.push_back(bone.ToString()); }
    void OnMainPlayerDraw(int boneID) override { m_Notes.push_back("draw " + std::to_string(boneID)); }
    void OnMainPlayerSkip() override { m_Notes.emplace_back("skip"); }
    void OnMainPlayerResign() override { m_Notes.emplace_back("resign"); }
    void Close() override { m_Notes.emplace_back("close"); }

private:
    std::vector<std::string>& m_Notes;
};

} // namespace

class AdversaryTest : public MatchTest {
protected:
    AdversaryTest()
    {
        AdversaryManager::SetRemoteSeatFactory([this](std::function<void()> onPlayerExit) {
            // Kept so that a test can report the peer's departure itself, at a moment of its
            // choosing.
            m_PeerLeaves = std::move(onPlayerExit);
            return std::make_unique<NotingSeat>(m_Notes);
        });
    }

    static void StartAgainstPerson(MatchType matchType)
    {
        Store().InitializeWithParams(OnlineMatch(matchType, EAdvType::Remote, LocalStarts));
        // Plays the peer's part, since the seat only takes notes and never answers.
        Dispatcher::Dispatch(GameAdvInformReady{});
        PlayLocalMove({6, 6}, std::nullopt);
    }

    /// What the computer lays on the double six. Holding the six-one gives it the heavier hand, which it prefers.
    Bone AnswerFromChoice()
    {
        // The local player keeps one bone after laying the double six, and both of the computer's
        // bones fit the open six, so it has a real choice.
        Board board = BoardWith({}, "66 00", "65 61", "22");
        Play(board, "66");
        board.PassTurn();
        GameState state{.MaxScore = 100};
        state.SaveState(board, false, 0, 0);
        Store().InitializeWithState(state);
        AwaitLocalTurn();
        // The last move is taken because a test may call this twice and the recorded events add
        // up.
        return Heard<GameAdvInformMove>().back().Bone;
    }

    std::vector<std::string> m_Notes;
    std::function<void()> m_PeerLeaves;
};

TEST_F(AdversaryTest, TheComputerPausesForASecondBeforeItsOnlyMove)
{
    Store().InitializeWithParams(LocalMatch(DominoMode::Draw, LocalStarts));
    EXPECT_TRUE(Store().AdversaryReady());
    PlayLocalMove({6, 6}, std::nullopt);
    // The computer is not to be hurried by this: its move must still fall between 0.9 and 1.1
    // seconds.
    Dispatcher::Dispatch(GameTurnOvertime{});
    Step(0.9s);
    EXPECT_EQ(Count<GameAdvInformMove>(), 0U);
    Step(0.2s);
    EXPECT_EQ(Heard<GameAdvInformMove>().at(0).Bone, Bone(6, 0));
}

TEST_F(AdversaryTest, TheComputerPlaysItsWorstMoveInAgileMode)
{
    Hawk::FBotSettings().AgileModeChance = 100;
    // The local player has one bone left. Agile mode needs more than the minimum, so it applies
    // with a minimum of 0 and no longer with 1.
    Hawk::FBotSettings().AgileModeMinP1Bones = 0;
    // Laying the six-one leaves the six-five, eleven pips, in hand. Laying the six-five leaves
    // only seven.
    EXPECT_EQ(AnswerFromChoice(), Bone(6, 1));
    Hawk::FBotSettings().AgileModeMinP1Bones = 1;
    EXPECT_EQ(AnswerFromChoice(), Bone(6, 5));
}

TEST_F(AdversaryTest, TheFakerPlaysAWholeMatchAndAcceptsARematch)
{
    // Empty ranges take the thinking time out, so that a whole match can be played quickly.
    Hawk::FBotSettings().DrawRange = Hawk::FBotSettings().SingleMoveRange = Hawk::FBotSettings().MultiMoveRange = {};
    GameParams params = OnlineMatch(MatchType::RemoteRandom, EAdvType::Faker, 3);
    params.DominoMode = DominoMode::AllFives;
    Store().InitializeWithParams(params);
    EXPECT_FALSE(Store().AdversaryReady());
    PlayMatch();

    Dispatcher::Dispatch(GameCanRematch{});
    EXPECT_TRUE(Store().P2CanRematch());
    Dispatcher::Dispatch(GameLocalRematchRequest{});
    Step(4s);
    EXPECT_TRUE(Heard<GameAdvRematchAnswer>().at(0).Accepted);
}

TEST_F(AdversaryTest, AFakerThatIsHurriedAnswersAtOnceAndOnlyOnce)
{
    Hawk::FBotSettings().SingleMoveRange = {5000, 5000};
    Store().InitializeWithParams(OnlineMatch(MatchType::RemoteRandom, EAdvType::Faker, LocalStarts));
    PlayLocalMove({6, 6}, std::nullopt);
    Step(5s);
    Dispatcher::Dispatch(GameTurnOvertime{});
    // The first hurry has already brought the answer, so this one must not produce another move.
    Dispatcher::Dispatch(GameTurnOvertime{});
    EXPECT_EQ(Count<GameAdvInformMove>(), 1U);

    // The thought that was cut short must not answer the next turn early.
    AwaitLocalTurn();
    // Equal bounds leave no room for chance in the length of the thought.
    Hawk::FBotSettings().MultiMoveRange = {5000, 5000};
    ActAtRandom();
    Step(0.49s);
    // Beginning to draw is counted too, because a random local action may leave the faker with
    // nothing to play.
    EXPECT_EQ(Count<GameAdvInformMove>() + Count<GameAdvBeginDraw>(), 1U);
}

TEST_F(AdversaryTest, ARemoteSeatHearsOnlyTheLocalPlayersActions)
{
    StartAgainstPerson(MatchType::RemoteFriend);
    // A bone's ID follows from its ends: the bones of six start at 6 * 7 / 2 = 21, so the six-four
    // is 25 and the six-one drawn below is 22.
    Dispatcher::Dispatch(GameAdvBeginDraw{.BoneID = 25});
    StepFrames(3);
    Dispatcher::Dispatch(GameAdvInformMove{.Bone = {6, 4}, .BoneEnding = Store().Board().BoneEndings()[0]});
    ASSERT_TRUE(AwaitLocalTurn());
    DrawLocalBone({6, 1});
    Dispatcher::Dispatch(GameSkipMove{});
    Dispatcher::Dispatch(GameSkipMove{});
    Dispatcher::Dispatch(GameResigned{});
    Dispatcher::Dispatch(OnGameClosedEvent{});
    Dispatcher::Dispatch(GameResigned{});
    // The peer's own draw and move are not echoed back, the second skip finds the turn already
    // passed, and nothing is told after the close.
    EXPECT_THAT(m_Notes, ElementsAre("ready", "[6:6]", "draw 22", "skip", "resign", "close"));
}

TEST_F(AdversaryTest, TheComputerSilentlyTakesTheSeatOfAStrangerWhoRunsOutOfTime)
{
    StartAgainstPerson(MatchType::RemoteRandom);
    // The seat is closed and the replacement moves within this one call, which is why both are
    // checked without stepping time.
    Dispatcher::Dispatch(GameTurnOvertime{.Tier2 = true});
    EXPECT_EQ(m_Notes.back(), "close");
    EXPECT_EQ(Count<GameAdvInformMove>(), 1U);
    PlayRound();
    EXPECT_EQ(Store().AdvType(), EAdvType::Faker);
    EXPECT_EQ(Count<ShowMessageBoxEvent>(), 0U);
}

TEST_F(AdversaryTest, AFriendWhoRunsOutOfTimeLoses)
{
    StartAgainstPerson(MatchType::RemoteFriend);
    Dispatcher::Dispatch(GameTurnOvertime{.Tier2 = true});
    Step(5s);
    EXPECT_EQ(m_Notes.back(), "close");
    EXPECT_EQ(Store().Winner(), Player1);
    // Unlike a stranger, a friend is not replaced: the opponent stays remote and the match ends.
    EXPECT_EQ(Store().AdvType(), EAdvType::Remote);
}

/// Only the device of the player to move settles their time-out while it answers, so the other waits to hear of it.
TEST_F(AdversaryTest, ALocalPlayerWhoRunsOutOfTimeTellsThePeer)
{
    const std::vector<std::function<void()>> timeOuts = {
        [] { Dispatcher::Dispatch(GameTurnOvertime{.Tier2 = true}); },
        [] { Dispatcher::Dispatch(GameOnLocalTimeout{}); },
    };
    for (const auto& timeOut : timeOuts) {
        StartAgainstPerson(MatchType::RemoteFriend);
        Dispatcher::Dispatch(GameAdvInformMove{.Bone = {6, 0}, .BoneEnding = Store().Board().BoneEndings()[0]});
        ASSERT_TRUE(AwaitLocalTurn());
        // Clears what the earlier steps and the previous pass noted, so that the resignation must
        // come from this time-out.
        m_Notes.clear();
        timeOut();
        EXPECT_EQ(Store().Winner(), Player2);
        EXPECT_THAT(m_Notes, testing::Contains("resign"));
    }
}

TEST_F(AdversaryTest, ConfirmingThatThePeerHasLeftWinsTheMatch)
{
    StartAgainstPerson(MatchType::RemoteFriend);
    m_PeerLeaves();
    StepFrames(2);
    const ShowMessageBoxEvent message = Heard<ShowMessageBoxEvent>().at(0);
    EXPECT_EQ(message.MessageText, LocalizationKeyEnum::FRIEND_RESIGNED);
    // Calls the action directly instead of tapping the button. The match is won through this
    // confirmation.
    message.OkAction();
    StepFrames(2);
    EXPECT_EQ(Store().Winner(), Player1);
}

} // namespace Pipstone
