/*
 * Checks the rules of a round: legal moves, scoring of open ends and hands, and whether a board
 * survives saving and replay. Fixed positions come from BoardWith (hand, other hand, boneyard),
 * are changed through Play and DrawBone, and are read back as ends, log or RoundScore. Play does
 * not pass the turn, so one player can lay several bones in a row. It numbers the ends from 1, and
 * 0 means no end, as for an opening. The parameterized suite plays random rounds in every mode.
 */
#include "base/EnumNames.h"
#include "base/Random.h"
#include "match/rules/BoardSaveData.h"
#include "match/rules/Replay.h"
#include "match/rules/RoundRules.h"
#include "match/search/RandomPlay.h"
#include "support/Boards.h"

#include <gmock/gmock.h>

namespace Pipstone {

namespace {

using enum BoardPlayerType;
using enum DominoMode;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// A bone found twice raises count but not the number of set bits, so comparing the two rules out
// duplicates, and the expected total then rules out lost bones. Block leaves nothing in the
// boneyard, hence 14 instead of 28. The bones put down must also match the length of the line.
bool HasEachBoneOnce(const Board& board)
{
    std::uint32_t seen = 0;
    int count = 0;
    for (const auto* bones : {&board.Player1().BoneList(), &board.Player2().BoneList(), &board.Boneyard(),
                              &board.Player1().PlayedBones(), &board.Player2().PlayedBones()}) {
        for (const Bone bone : *bones) {
            seen |= 1U << bone.ID();
            ++count;
        }
    }
    const auto played = board.Player1().PlayedBones().size() + board.Player2().PlayedBones().size();
    return count == std::popcount(seen) && count == (board.DominoMode() == Block ? 14 : 28) &&
           std::cmp_equal(played, board.Line().Count());
}

BoardSaveData SnapshotOf(const Board& board)
{
    BoardSaveData snapshot;
    snapshot.SetData(board);
    return snapshot;
}

} // namespace

TEST(BoardTest, MovesListEveryEndThatABoneFits)
{
    Board board = BoardWith({}, "66 21", "64 30 65", "11");
    ASSERT_EQ(board.ValidMoves().size(), 2U);
    // An opening has no end to attach to, so Endings is empty, and HasValidMoves is false on the
    // empty table although both bones may open.
    EXPECT_TRUE(board.ValidMoves()[0].Endings.empty());
    EXPECT_FALSE(board.HasValidMoves(board.Player1().BoneList()));

    Play(board, "66");
    board.PassTurn();
    ASSERT_EQ(board.ValidMoves().size(), 2U);
    EXPECT_EQ(board.ValidMoves()[1].Bone, Bone(6, 5));
    EXPECT_EQ(board.ValidMoves()[1].Endings, board.BoneEndings());

    Play(board, "64", 1);
    // 64 has already left the hand, so this play leaves no trace in the ends or the log.
    Play(board, "64", 2);
    board.DrawBone({1, 1});
    EXPECT_THAT(EndValues(board), ElementsAre(4, 6));
    // After the header an entry holds the player, 0 for a play or 1 for a draw, and the bone ID. A
    // play onto the line adds the parent's ID and the joined value: 2:0:25:27:6 is Player2 laying
    // 64 on the 6 of 66.
    EXPECT_EQ(board.LogBoardActions(), "0:0:0:0:1;1:0:27;2:0:25:27:6;2:1:2;");
}

TEST(BoardTest, FivesAreCountedOnTheOpenEnds)
{
    struct Case {
        DominoMode Mode;
        std::vector<std::pair<const char*, int>> Moves;
        int Sum;
        int Score;
    };
    // Sum is the count of the open ends; Score is what the last move earned, which needs All Fives
    // and a multiple of five. An open double counts both halves, so 63 with 33 gives 6 + 6 = 12
    // and no points. The first double still counts 10 with one arm covered (55 with 50 gives 10 +
    // 0) but drops out after two, leaving 8 + 2 once 44 is laid.
    const Case cases[] = {
        {Draw, {{"55", 0}}, 20, 0},
        {AllFives, {{"55", 0}}, 10, 10},
        {AllFives, {{"00", 0}}, 0, 0},
        {AllFives, {{"64", 0}}, 10, 10},
        {AllFives, {{"63", 0}, {"33", 2}}, 12, 0},
        {AllFives, {{"55", 0}, {"50", 3}}, 10, 10},
        {AllFives, {{"55", 0}, {"54", 1}, {"52", 2}, {"44", 1}}, 10, 10},
    };
    for (const Case& test : cases) {
        Board board = BoardWith({.DominoMode = test.Mode}, "55 00 64 63 33 50 54 52 44", "11");
        int score = 0;
        for (const auto& [code, ending] : test.Moves) {
            score = Play(board, code, ending);
        }
        EXPECT_EQ(board.CalculateEndingsScore(), test.Sum) << board.LogBoardActions();
        EXPECT_EQ(score, test.Score) << board.LogBoardActions();
    }
}

// The line starts at 63, but 22 is its first double and takes over as root. The links are turned
// round to match: 22 to 32 on value 2, then 32 to 63 on value 3. The three uncovered arms of 22
// show 2 each beside the far 6.
TEST(BoardTest, ALateSpinnerBecomesTheRootAndOpensFourArms)
{
    Board board = BoardWith({.DominoMode = AllFives}, "63 32 22", "11");
    Play(board, "63");
    Play(board, "32", 2);
    Play(board, "22", 2);

    EXPECT_EQ(board.StartBone(), Bone(2, 2));
    EXPECT_THAT(EndValues(board), ElementsAre(6, 2, 2, 2));
    EXPECT_FALSE(board.Line().ParentConnection({2, 2}));
    using enum BoneConnectionType;
    EXPECT_THAT(
        board.Line().Chain(board.Line().BoneConnections({2, 2})[0]),
        ElementsAre(BoneConnection{{2, 2}, {3, 2}, Right, Bottom, 2}, BoneConnection{{3, 2}, {6, 3}, Top, Bottom, 3}));
}

TEST(BoardTest, MovesThatDoNotFitTheTableAreReported)
{
    Board board = BoardWith({}, "63 62 61 55", "11");
    std::vector<BoardFault> faults;
    board.SetFaultHandler([&](const BoardFault& fault) { faults.push_back(fault); });
    Play(board, "63");
    // This is the 6 of 63. The next play covers it with 62, so 61 is later sent to an end that is
    // gone; that throws and leaves 61 in the hand.
    const BoneEnding stale = board.BoneEndings()[0];
    Play(board, "62", 1);

    EXPECT_THROW(board.ExecuteMove({6, 1}, stale), std::logic_error);
    EXPECT_TRUE(board.Player1().Holds({6, 1}));
    // Playing without an end on a table that has bones is reported but still carried out, and the
    // ends become those of 55.
    Play(board, "55");
    EXPECT_THAT(EndValues(board), ElementsAre(5, 5));

    ASSERT_EQ(faults.size(), 2U);
    EXPECT_EQ(faults[0].Message,
              "[Bone] _BoneConnections.ContainsKey [6:3] => [6:1] Type: Top == P: [6:3] => C: [6:2]");
    EXPECT_EQ(faults[1].Message, "[BoardExecute] Got a null ending");
    EXPECT_EQ(faults[1].Keys[1].second, "(1) => V:2 B:[6:2]; (2) => V:3 B:[6:3]; ");
}

// Neither hand fits the 6s of 66, and 33 does not fit either. The round stays open all the same,
// because a boneyard with bones left is enough to keep it going.
TEST(BoardTest, ABlockedRoundGoesOnWhileTheBoneyardHoldsBones)
{
    for (const std::string_view boneyard : {"", "33"}) {
        Board board = BoardWith({}, "66 11", "22", boneyard);
        Play(board, "66");
        EXPECT_EQ(board.EndRoundAchieved(), boneyard.empty());
    }
}

TEST(BoardTest, TheLighterHandWinsThePipsOfTheOther)
{
    struct Case {
        DominoMode Mode;
        const char* Hand;
        const char* OtherHand;
        BoardPlayerType Winner;
        int Points;
        BoardPlayerType NextStarter;
    };
    // The winner is paid the other hand in full: 66 against 10 and 20 pays 12, not 12 - 3. All
    // Fives rounds to the nearest five, so 7 pays 5 and 8 pays 10. Hands of 4 pips each have no
    // winner in All Fives, while in Draw 40 beats 31 with 00.
    const Case cases[] = {
        {Draw, "", "43", Player1, 7, Player1},      {Block, "66", "10 20", Player2, 12, Player2},
        {Draw, "40", "31 00", Player1, 4, Player1}, {AllFives, "40", "22", None, 0, Player2},
        {AllFives, "", "43", Player1, 5, Player1},  {AllFives, "44", "", Player2, 10, Player2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Hand << " against " << test.OtherHand);
        Board board = BoardWith({.DominoMode = test.Mode}, test.Hand, test.OtherHand);
        const RoundScore score = ScoreRound(board, 1);
        EXPECT_EQ(score.Winner, test.Winner);
        EXPECT_EQ(score.P1RoundScore + score.P2RoundScore, test.Points);
        EXPECT_EQ(board.PlayerOf(test.Winner).TotalScore(), test.Points);
        EXPECT_EQ(board.Player1().Victories(), test.Winner == Player1 ? 1 : 0);
        EXPECT_EQ(score.BlockedGame, *test.Hand && *test.OtherHand);
        EXPECT_EQ(NextFivesStarter(board, score), test.NextStarter);
    }
}

TEST(BoardTest, AMoveThatReachesTheMaximumEndsTheRoundWithNoPipsToCount)
{
    Board board = BoardWith({.DominoMode = AllFives, .MaxScore = 10}, "55 66", "51");
    // Play returns the points without adding them, so the total has to be raised here before
    // ContinueRound can see the maximum reached.
    board.PlayerOf(Player1).IncrementTotalScore(Play(board, "55"));
    EXPECT_FALSE(board.ContinueRound());
    EXPECT_EQ(ScoreRound(board, 1), (RoundScore{.Winner = Player1,
                                                .Round = 1,
                                                .P1RoundScore = 10,
                                                .P1TotalScore = 10,
                                                .WonByScoring = true,
                                                .HandsCleared = true}));
    EXPECT_EQ(board.Player1().Victories(), 1);
    EXPECT_EQ(board.Player2().Victories(), 0);
}

TEST(BoardTest, TheMoverWinsTheLastRoundOnlyWithItsOwnTotalAtTheMaximum)
{
    for (const BoardPlayerType mover : {Player1, Player2}) {
        for (const int moverTotal : {0, 10}) {
            // The 12 pips of 66 count as 10 for the opponent, which brings it to the maximum. A
            // mover without points therefore loses, while one that already has 10 wins although
            // both totals are at the maximum.
            Board board = BoardWith({.DominoMode = AllFives, .MaxScore = 10}, "", "");
            board.SetStartingPlayer(mover);
            board.PlayerOf(mover).SetBones(Bones("66"));
            board.PlayerOf(mover).IncrementTotalScore(moverTotal);

            const BoardPlayerType winner = moverTotal > 0 ? mover : OpponentOf(mover);
            const RoundScore score = ScoreRound(board, 1);
            EXPECT_EQ(score.Winner, winner);
            EXPECT_EQ(MatchWinner(board), winner);
            // The hand that was left was counted, and the round's victory is its winner's alone.
            EXPECT_FALSE(score.HandsCleared);
            EXPECT_EQ(board.PlayerOf(winner).Victories(), 1);
            EXPECT_EQ(board.PlayerOf(OpponentOf(winner)).Victories(), 0);
        }
    }
}

TEST(BoardTest, ADrawnBoneIsSavedInTheGapOfTheLatestPlayedOne)
{
    Board board = BoardWith({}, "66 11 61 22", "00", "33 44 55");
    Play(board, "66");
    Play(board, "61", 1);
    // Gaps are refilled from the latest one back: 33 goes where 61 was, 44 where 66 was, and 55
    // finds no gap and is appended.
    for (const Bone bone : Bones("33 44 55")) {
        board.DrawBone(bone);
    }
    EXPECT_EQ(SnapshotOf(board).P1Bones, BoneIDs(Bones("44 11 33 22 55")));
}

TEST(BoardTest, ASnapshotThatPlayCannotReachIsRefused)
{
    Board board = BoardWith({}, "63 62 21 11", "55", "00");
    Play(board, "63");
    Play(board, "62", 1);
    Play(board, "21", 1);
    // The damages put an ID outside 0 to 27, place a bone twice, make the plain 63 a spinner or
    // give it a side arm, and break a link. TopConnections[1] joins 62 to 21 on value 2, so
    // neither 44 nor the value 1 fits there.
    const std::function<void(BoardSaveData&)> damages[] = {
        [](BoardSaveData& data) { data.P1Bones.push_back(28); },
        [](BoardSaveData& data) { data.StartBoneID = -2; },
        [](BoardSaveData& data) { data.Boneyard.push_back(data.P2Bones[0]); },
        [](BoardSaveData& data) { data.P2Bones.push_back(data.StartBoneID); },
        [](BoardSaveData& data) { data.P1PlayedBones.push_back(data.Boneyard[0]); },
        [](BoardSaveData& data) { data.SpinnerID = data.StartBoneID; },
        [](BoardSaveData& data) { data.TopConnections[1].ChildID = Bone(4, 4).ID(); },
        [](BoardSaveData& data) { data.TopConnections[1].Value = 1; },
        [](BoardSaveData& data) { data.LeftConnections = {{.Value = 6, .ChildID = Bone(6, 5).ID()}}; },
    };
    // The intact snapshot must load, or the refusals below would prove nothing about the damage.
    EXPECT_NO_THROW(Board({}, SnapshotOf(board)));
    for (const auto& damage : damages) {
        BoardSaveData snapshot = SnapshotOf(board);
        damage(snapshot);
        EXPECT_THROW(Board({}, snapshot), std::invalid_argument) << "damage " << &damage - damages;
    }
}

TEST(BoardTest, AMalformedOrIllegalLogIsRefused)
{
    // The first logs fail on their header, for example with four fields instead of five. The
    // others keep the deal of seed 12345, where Player1 opens with 66, and fail on an action, such
    // as 60 joined to 66 on value 0 or 44 laid on a 6.
    for (const char* log :
         {"", "x", "1:0:0:1;", "1:0:3:1:0;", "1:2:0:1:0;", "1:0:0:0:1;", "12345:0:0:1:0;3:0:27;",
          "12345:0:0:1:0;2:0:27;", "12345:0:0:1:0;1:1:27;", "12345:0:0:1:0;1:0:27;;", "12345:0:0:1:0;1:0:27;2:0:21;",
          "12345:0:0:1:0;1:0:27;2:0:21:27:0;", "12345:0:0:1:0;1:0:27;2:0:14:27:6;"}) {
        EXPECT_THROW(ReplayBoardActions(log), std::invalid_argument) << log;
    }
}

class RandomRoundsTest : public testing::TestWithParam<DominoMode> {
protected:
    static constexpr int Unreachable = 1000;
};

TEST_P(RandomRoundsTest, EveryBoneIsInOnePlaceAndBothDevicesSeeTheSameRound)
{
    for (int seed = 0; seed < 10000; ++seed) {
        const auto playAs = [&](bool reversePlayers) {
            // Both runs restart the shared generator from one seed, so they make the same choices
            // and differ only in who holds which hand.
            Random::Seed(seed);
            Board board = DealtBoard({seed, reversePlayers, GetParam(), Unreachable});
            while (PlayRandomAction(board)) {
            }
            return board;
        };
        Board here = playAs(false);
        Board there = playAs(true);
        ASSERT_TRUE(HasEachBoneOnce(here)) << here.LogBoardActions();
        ASSERT_TRUE(here.BoneEndings() == there.BoneEndings() &&
                    here.Player1().PlayedBones() == there.Player2().PlayedBones() &&
                    here.Player2().BoneList() == there.Player1().BoneList())
            << here.LogBoardActions();

        const RoundScore ours = ScoreRound(here, 1);
        const RoundScore theirs = ScoreRound(there, 1);
        ASSERT_EQ(ours.P1TotalScore, theirs.P2TotalScore);
        ASSERT_EQ(ours.P2TotalScore, theirs.P1TotalScore);
        ASSERT_EQ(NextFivesStarter(here, ours), OpponentOf(NextFivesStarter(there, theirs)));
    }
}

TEST_P(RandomRoundsTest, EveryTurnComesBackFromItsSnapshotAndEveryRoundFromItsLog)
{
    Random::Seed(1);
    for (int seed = 0; seed < 60; ++seed) {
        Board board = DealtBoard({.Seed = seed, .DominoMode = GetParam(), .MaxScore = Unreachable});
        do {
            const Board restored({.DominoMode = GetParam()}, SnapshotOf(board));
            // The restored line may list its ends in another order, so they are compared without
            // regard to it.
            ASSERT_THAT(EndValues(restored), UnorderedElementsAreArray(EndValues(board))) << board.LogBoardActions();
            ASSERT_EQ(restored.CalculateEndingsScore(), board.CalculateEndingsScore());
            ASSERT_EQ(restored.CurrentPlayer().BoneList(), board.CurrentPlayer().BoneDictionary());
            ASSERT_EQ(restored.ValidMoves().size(), board.ValidMoves().size());
        } while (PlayRandomAction(board));

        const Board replayed = ReplayBoardActions(board.LogBoardActions());
        ASSERT_EQ(replayed.LogBoardActions(), board.LogBoardActions());
        ASSERT_EQ(replayed.Player2().RoundScore(), board.Player2().RoundScore());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomRoundsTest, testing::Values(Draw, Block, AllFives),
                         [](const auto& mode) { return EnumName(mode.param); });

} // namespace Pipstone
