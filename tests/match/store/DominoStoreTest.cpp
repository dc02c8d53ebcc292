/*
 * Drives the match store by dispatching events, then checks its state and the events that Heard
 * and Count report. The store stands between sender and listeners: it fills in the score of a move
 * before passing it on, and an action that is illegal or out of turn goes no further, so its count
 * does not rise. A match begins from GameParams or from a saved GameState. Tests move time on with
 * Step and StepFrames, and the counts run on across the matches of one test.
 */
#include "base/EnumNames.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "match/rules/Deal.h"
#include "match/rules/Seeds.h"
#include "match/store/GameState.h"
#include "platform/Reachability.h"
#include "support/MatchTest.h"

namespace Pipstone {

namespace {

using enum BoardPlayerType;
using enum DominoMode;

/// The first hand holds the double six, and so starts.
constexpr int LocalStarts = 12345;

} // namespace

class DominoStoreTest : public MatchTest {
protected:
    static void StartFakerMatch()
    {
        Store().InitializeWithParams(OnlineMatch(MatchType::RemoteRandom, EAdvType::Faker, LocalStarts));
    }
};

TEST_F(DominoStoreTest, WholeMatchesRunToOneAnnouncedEndInEveryMode)
{
    std::size_t matches = 0;
    for (const DominoMode mode : EnumValues<DominoMode>()) {
        for (const int seed : {1, 2941}) {
            SCOPED_TRACE(EnumName(mode) + " " + std::to_string(seed));
            Store().InitializeWithParams(LocalMatch(mode, seed, 50));
            PlayMatch();
            ++matches;

            ASSERT_EQ(Count<GameShowEndGameResults>(), matches);
            ASSERT_EQ(Count<GameEndedEvent>(), matches);
            const GameEndedEvent ended = Heard<GameEndedEvent>().back();
            EXPECT_EQ(ended.PlayerWon, Store().Winner() == Player1);
            EXPECT_GE(Store().Board().PlayerOf(Store().Winner()).TotalScore(), 50);
            // Each round after the first moves the seed on by one, so a match of three rounds from
            // seed 1 ends on seed 3.
            EXPECT_EQ(Store().Board().Seed(), seed + ended.Rounds - 1);
            EXPECT_EQ(Store().MatchEndType(), MatchEndType::Normal);
        }
    }
    EXPECT_EQ(Count<GameClosedRoundResults>(), 0U);
}

TEST_F(DominoStoreTest, RoundsAreStartedInTurnOrInAllFivesByTheLastWinner)
{
    for (const DominoMode mode : {Block, AllFives}) {
        Store().InitializeWithParams(LocalMatch(mode, LocalStarts, 1000));
        for (const BoardPlayerType inTurn : {Player2, Player1}) {
            PlayRound();
            // The winner is read before the results are closed, since closing them starts the next
            // round.
            const BoardPlayerType winner = Store().RoundScore().Winner;
            Dispatcher::Dispatch(GameClosedRoundResults{});
            EXPECT_TRUE(Store().AwaitsAction(mode == Block ? inTurn : winner));
        }
    }
}

TEST_F(DominoStoreTest, AMoveIsScoredAtOnceAndPaidWhenItLands)
{
    GameState state{.MaxScore = 100, .DominoMode = AllFives};
    Board board = BoardWith({.DominoMode = AllFives}, "55 50 11", "52");
    Play(board, "55");
    state.SaveState(board, false, 0, 0);
    Store().InitializeWithState(state);

    // Play left the turn with Player1, so the resumed match waits for it. Laying 50 on 55 counts
    // 10 + 0. That score is attached to the event at once, but the total changes and the turn
    // passes only with GameOnFinishedMove.
    const BoneEnding ending = Store().Board().BoneEndings()[0];
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = {5, 0}, .BoneEnding = ending, .PlayerType = Player1});
    EXPECT_EQ(Heard<GameOnBeginMove>().at(0).Score, 10);
    EXPECT_EQ(Heard<GameOnBeginMove>().at(0).BoneEnding, ending);
    EXPECT_EQ(Store().Player1().TotalScore(), 0);

    Dispatcher::Dispatch(GameOnFinishedMove{});
    EXPECT_EQ(Heard<GameOnFivesScored>().at(0).Score, 10);
    EXPECT_EQ(Store().Player1().TotalScore(), 10);
    EXPECT_TRUE(Store().AwaitsAction(Player2));
}

TEST_F(DominoStoreTest, ATurnTakesOneLegalActionFromThePlayerWhoseTurnItIs)
{
    Store().InitializeWithParams(LocalMatch(Draw, LocalStarts));
    // Everything up to the play of 66 must be refused: no move is under way, Player2 is not on
    // turn, and Player1 does not hold 44.
    Dispatcher::Dispatch(GameOnFinishedMove{});
    Dispatcher::Dispatch(GameAdvInformSkip{});
    Dispatcher::Dispatch(GameClosedRoundResults{});
    Dispatcher::Dispatch(GameEndDraw{.Bone = {4, 4}});
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = {4, 4}, .PlayerType = Player2});
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = {4, 4}, .PlayerType = Player1});

    Dispatcher::Dispatch(GameOnBeginMove{.Bone = {6, 6}, .PlayerType = Player1});
    const BoneEnding ending = Store().Board().BoneEndings()[0];
    // 66 has been laid but has not landed, so neither another move nor a skip is accepted. The
    // first GameOnFinishedMove then passes the turn, the second finds nothing to finish, and 44
    // does not fit a 6.
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = {6, 2}, .BoneEnding = ending, .PlayerType = Player1});
    Dispatcher::Dispatch(GameSkipMove{});
    Dispatcher::Dispatch(GameOnFinishedMove{});
    Dispatcher::Dispatch(GameOnFinishedMove{});
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = {4, 4}, .BoneEnding = ending, .PlayerType = Player2});

    EXPECT_EQ(Store().Board().LogBoardActions(), "12345:0:0:1:0;1:0:27;");
    EXPECT_EQ(Count<GameOnBeginMove>(), 1U);
    EXPECT_EQ(Count<GameOnStartTurn>(), 1U);
    EXPECT_EQ(Count<GameAdvInformSkip>() + Count<GameSkipMove>() + Count<GameEndDraw>(), 0U);
}

TEST_F(DominoStoreTest, TheTutorialFollowsItsScriptToAWinAndItsRematchIsOrdinary)
{
    GameParams params = LocalMatch(Draw, 0);
    params.Tutorial = true;
    Store().InitializeWithParams(params);
    while (AwaitLocalTurn()) {
        const auto [type, bone] = Store().TutorialInfo()->GetCurrentAction().value();
        // The result is empty when the bone fits nowhere, which is expected for a scripted draw.
        // In the other branch value() throws if the script asks for a bone that cannot be played.
        const auto move = Board::CanPlayBone(bone, Store().Board().BoneEndings());
        if (type == TutorialActionType::Draw) {
            ASSERT_TRUE(Store().Board().ValidMoves().empty());
            DrawLocalBone(bone);
        } else {
            // An opening has no ends and is sent without one; otherwise the last fitting end is
            // used.
            PlayLocalMove(bone, move.value().Endings.empty() ? std::nullopt : std::optional(move->Endings.back()));
        }
    }
    EXPECT_EQ(Store().TutorialInfo()->CurrentAction(), 18);
    EXPECT_EQ(Store().Winner(), Player1);
    ASSERT_EQ(Count<GameEndedEvent>(), 1U);
    EXPECT_TRUE(Heard<GameEndedEvent>()[0].PlayerWon && Heard<GameEndedEvent>()[0].IsTutorial);
    EXPECT_EQ(Count<GameShowEndGameResults>(), 1U);
    EXPECT_EQ(Count<GameShowRoundResults>(), 0U);

    Store().Restart();
    EXPECT_EQ(Store().TutorialInfo(), nullptr);
    EXPECT_EQ(Store().Winner(), None);
}

TEST_F(DominoStoreTest, ARematchKeepsTheSeatsStepsTheSeedAndRestartsTheClock)
{
    GameParams params = OnlineMatch(MatchType::RemoteRandom, EAdvType::Faker, 99900);
    params.MatchParams->IsPlayer1 = false;
    Store().InitializeWithParams(params);
    Step(2s);
    Store().Restart();
    // The seed that follows 99900 is 38. The local player still has the second seat after the
    // rematch, so the first hand belongs to Player2.
    EXPECT_EQ(Store().Player2().BoneList(), Deal::Shuffled(38).FirstHand);
    Step(3.1s);
    // The two seconds played before the rematch are not carried over.
    EXPECT_EQ(Store().ElapsedSeconds(), 3);
}

TEST_F(DominoStoreTest, AnIntroMatchTakesItsLaterDealsFromTheVault)
{
    SeedVault{.SeedDictionary = {{SeedDifficulty::VeryEasy, {{700}}}}}.Initialize();
    GameParams params = LocalMatch(Draw, 5);
    params.IntroMatch = true;
    Store().InitializeWithParams(params);
    // The second round still takes the next seed, 5 + 1. From the third on the vault supplies it,
    // and with a single entry that can only be 700. The rematch starts from the vault as well.
    for (const int seed : {6, 700}) {
        Dispatcher::Dispatch(GameOverrideEndRound{.Win = true});
        Dispatcher::Dispatch(GameClosedRoundResults{});
        EXPECT_EQ(Store().Player1().BoneList(), Deal::Shuffled(seed).FirstHand);
        EXPECT_EQ(Store().Board().DealtWith().Seed, seed);
    }
    Store().Restart();
    EXPECT_EQ(Store().Seed(), 700);
}

TEST_F(DominoStoreTest, AResumeForgetsTheLastMatchAndBetweenRoundsDealsTheNextSeed)
{
    // The finished match sets every flag and has a forced end, so anything the resume fails to
    // clear would show up below.
    GameParams params = LocalMatch(Draw, 1);
    params.Tutorial = params.IntroMatch = params.FastMode = true;
    Store().InitializeWithParams(params);
    Dispatcher::Dispatch(GameForceEndGame{});

    Store().InitializeWithState({.MaxScore = 80,
                                 .DominoMode = Block,
                                 .P2TotalScore = 7,
                                 .BetweenRounds = true,
                                 .Round = 2,
                                 .Elapsed = 95,
                                 .Seed = 40});
    EXPECT_FALSE(Store().IsTutorial() || Store().IsIntroMatch() || Store().FastMode());
    EXPECT_EQ(Store().Winner(), None);
    EXPECT_EQ(Store().MatchEndType(), MatchEndType::Normal);
    EXPECT_EQ(Store().Seed(), 40);
    // A state saved between rounds holds the seed of the round that is over. Resuming keeps 40 as
    // the match's seed but deals from 41, and the clock goes on from 95.
    EXPECT_EQ(Store().Player1().BoneList(), Deal::Shuffled(41).FirstHand);
    EXPECT_EQ(Store().Player2().TotalScore(), 7);
    EXPECT_TRUE(Store().AwaitsAction(Player1));
    Step(1.1s);
    EXPECT_EQ(Store().ElapsedSeconds(), 96);
}

TEST_F(DominoStoreTest, AnEarlyEndNamesItsWinnerAndHappensOnce)
{
    using enum LocalizationKeyEnum;
    using enum MatchEndType;
    struct Case {
        FluxEvent Event;
        BoardPlayerType ToMove;
        bool Online;
        BoardPlayerType Winner;
        MatchEndType EndType;
        std::optional<LocalizationKeyEnum> Message;
    };
    // Running out of time costs the player to move the match while online; offline it is the local
    // player who loses, whoever's turn it is. Where a message is expected, the local player has
    // lost: for being idle, or for having no connection.
    const Case cases[] = {
        {GameForceEndGame{.Win = true}, Player1, true, Player1, Resign},
        {GameAdvReadyOvertime{}, Player1, true, Player1, ReadyTimeout},
        {GameOnLocalTimeout{}, Player2, true, Player2, GameTimeout, GAME_LOST_LOCAL_IDLE},
        {GameTurnOvertime{.Tier2 = true}, Player2, true, Player1, GameTimeout},
        {GameTurnOvertime{.Tier2 = true}, Player1, true, Player2, GameTimeout, GAME_LOST_LOCAL_IDLE},
        {GameTurnOvertime{.Tier2 = true}, Player2, false, Player2, GameTimeout, UNABLE_CONNECT},
    };
    std::size_t matches = 0;
    std::size_t messages = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(++matches);
        Reachability::Force(test.Online);
        StartFakerMatch();
        // The local player starts with this seed, so one action gives the turn to Player2.
        if (test.ToMove == Player2) {
            ActAtRandom();
        }
        Dispatcher::Dispatch(test.Event);
        // Every ending is sent again, including the one just used. The match is over, so none may
        // change the winner or announce a second end.
        for (const Case& later : cases) {
            Dispatcher::Dispatch(later.Event);
        }
        StepFrames(3);

        EXPECT_EQ(Store().Winner(), test.Winner);
        EXPECT_EQ(Store().MatchEndType(), test.EndType);
        EXPECT_EQ(Count<GameEndedEvent>(), matches);
        EXPECT_EQ(Count<GameShowEndGameResults>(), matches);
        ASSERT_EQ(Count<ShowMessageBoxEvent>(), test.Message ? ++messages : messages);
        EXPECT_TRUE(!test.Message || Heard<ShowMessageBoxEvent>().back().MessageText == test.Message);
    }
}

TEST_F(DominoStoreTest, AForcedEndAfterTheDecidingRoundKeepsTheWinnerAndAnnouncesOnce)
{
    std::size_t matches = 0;
    for (const bool summaryOpened : {false, true}) {
        StartFakerMatch();
        // This decides the match for Player1. The timeout that follows would on its own give it to
        // Player2 with a message, so it must be ignored whether or not the end has been announced
        // already.
        Dispatcher::Dispatch(GameDebugOverrideEndGame{.Win = true});
        if (summaryOpened) {
            Store().AnnounceGameEnd();
        }
        Dispatcher::Dispatch(GameOnLocalTimeout{});
        Store().AnnounceGameEnd();
        Dispatcher::Dispatch(GameClosedRoundResults{});
        StepFrames(3);

        EXPECT_EQ(Store().Winner(), Player1);
        ASSERT_EQ(Count<GameEndedEvent>(), ++matches);
        EXPECT_TRUE(Heard<GameEndedEvent>().back().PlayerWon);
        EXPECT_EQ(Count<GameShowEndGameResults>(), matches);
        EXPECT_EQ(Count<ShowMessageBoxEvent>(), 0U);
    }
}

TEST_F(DominoStoreTest, ResigningStopsEverythingAndAnnouncesNothing)
{
    StartFakerMatch();
    ActAtRandom();
    Reachability::Force(false);
    // The lost connection starts a wait, and the turn is with the opponent. Resigning has to
    // cancel both, or the 30 seconds below would bring a message box or a move.
    Dispatcher::Dispatch(OnNetStatusChangedEvent{});
    Dispatcher::Dispatch(GameResigned{});
    Dispatcher::Dispatch(GameAdvInformChat{});
    Dispatcher::Dispatch(GameSkipMove{});
    Step(30s);

    EXPECT_EQ(Store().MatchEndType(), MatchEndType::Resign);
    EXPECT_EQ(Store().ElapsedSeconds(), 0);
    EXPECT_EQ(Count<GameEndedEvent>() + Count<ShowMessageBoxEvent>(), 0U);
    EXPECT_EQ(Count<GameAdvInformMove>() + Count<GameAdvInformChat>() + Count<GameSkipMove>(), 0U);
}

TEST_F(DominoStoreTest, ALostConnectionIsWaitedOutAndThenLosesTheMatch)
{
    const Seconds delay(Hawk::MatchConfig().NetworkTimeoutDelay);
    const auto goOffline = [] {
        Reachability::Force(false);
        Dispatcher::Dispatch(OnNetStatusChangedEvent{});
    };
    Store().InitializeWithParams(LocalMatch(Draw, LocalStarts));
    // A local match has no connection to lose, so going offline raises no event.
    goOffline();
    EXPECT_EQ(Count<OnGameConnectionLost>(), 0U);

    StartFakerMatch();
    goOffline();
    goOffline();
    EXPECT_EQ(Count<OnGameConnectionLost>(), 1U);
    Step(delay - 1s);
    // The connection returns without an event, so the match survives only because reachability is
    // looked at again when the delay runs out.
    Reachability::Force(true);
    Step(2s);
    EXPECT_TRUE(Store().GameActive());

    goOffline();
    Step(delay + 1s);
    EXPECT_EQ(Store().Winner(), Player2);
    // The winner is set already, but the results wait until the player confirms the message box.
    EXPECT_EQ(Count<GameEndedEvent>() + Count<GameShowEndGameResults>(), 0U);
    Heard<ShowMessageBoxEvent>().at(0).OkAction();
    EXPECT_EQ(Count<GameShowEndGameResults>(), 1U);
}

} // namespace Pipstone
