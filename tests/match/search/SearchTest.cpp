/*
 * Checks the move search on AIBoardState, a position built from a Board whose current player is
 * the computer. Unlike Play on a Board, AfterMove hands the turn over, so a second move by the
 * same side needs AfterPass in between. FullSearch is a plain minimax that serves as the reference
 * for the pruned evaluator.
 */
#include "base/Random.h"
#include "match/search/BoardEvaluator.h"
#include "match/search/RandomPlay.h"
#include "support/Boards.h"

#include <gmock/gmock.h>

namespace Pipstone {

namespace {

using testing::ElementsAre;

SearchMove MoveOf(Bone bone, int endValue = SearchMove::Opening)
{
    return {static_cast<std::int8_t>(bone.ID()), static_cast<std::int8_t>(endValue)};
}

std::vector<int> Evals(const Board& board, int depth)
{
    std::vector<int> evals;
    for (const auto& move : BaseBoardEvaluator::ForMode(board.DominoMode(), depth)->GetMoves(AIBoardState(board))) {
        evals.push_back(move.Eval);
    }
    return evals;
}

/// All Fives without pruning. The computer moves when the depth is odd.
int FullSearch(const AIBoardState& state, int depth)
{
    const auto moves = state.CalculateValidMoves();
    // This has to come before the test for an empty list: a branch stops where a player would
    // draw, and only a player who cannot draw passes.
    if (depth == 0 || state.NoMoves(moves)) {
        return state.HumanPips() - state.AIPips() + (2 * (state.AIFivesPoints() - state.HumanFivesPoints()));
    }
    if (moves.empty()) {
        return FullSearch(state.AfterPass(), depth - 1);
    }
    std::vector<int> values;
    for (const SearchMove move : moves) {
        values.push_back(FullSearch(state.AfterMove(move), depth - 1));
    }
    return depth % 2 == 1 ? std::ranges::max(values) : std::ranges::min(values);
}

} // namespace

TEST(SearchTest, EndsOfEqualValueAreOneMoveAndABoneThatFitsBothWaysIsTwo)
{
    const AIBoardState root(BoardWith({}, "63 33", "11", "00"));
    EXPECT_THAT(root.CalculateValidMoves(), ElementsAre(MoveOf({6, 3}), MoveOf({3, 3})));
    // Both ends of 33 show 3, so laying 63 on either is a single move.
    EXPECT_THAT(root.AfterMove(MoveOf({3, 3})).AfterPass().CalculateValidMoves(), ElementsAre(MoveOf({6, 3}, 3)));

    Board board = BoardWith({}, "61 31 63 66", "00");
    Play(board, "61");
    Play(board, "31", 2);
    EXPECT_THAT(AIBoardState(board).CalculateValidMoves(),
                ElementsAre(MoveOf({6, 3}, 6), MoveOf({6, 3}, 3), MoveOf({6, 6}, 6)));
}

TEST(SearchTest, TheSpinnerCountsUntilTwoArmsAreCoveredAndOtherDoublesCountOneHalf)
{
    AIBoardState state(BoardWith({.DominoMode = DominoMode::AllFives}, "55 54 44", "50 41"));
    state = state.AfterMove(MoveOf({5, 5}));
    EXPECT_EQ(state.AIFivesPoints(), 10);
    state = state.AfterMove(MoveOf({5, 0}, 5));
    EXPECT_EQ(state.HumanFivesPoints(), 10);

    Board board = BoardWith({.DominoMode = DominoMode::AllFives}, "55 54 51 44", "00");
    Play(board, "55");
    Play(board, "54", 1);
    Play(board, "51", 2);
    // The covered spinner no longer counts, and the search takes 44 as 4, giving 4 + 1 = 5.
    EXPECT_EQ(AIBoardState(board).AfterMove(MoveOf({4, 4}, 4)).AIFivesPoints(), 5);
}

TEST(SearchTest, ABranchEndsWhereAPlayerWouldDrawAndGoesOnWhereTheyPass)
{
    // A score here is the computer's pips less the opponent's. With a boneyard the branch stops
    // after the first bone, leaving 61 (7) or 66 (12) against 4. Without one, 22 passes, the
    // second bone goes down and 0 - 4 remains.
    EXPECT_THAT(Evals(BoardWith({}, "66 61", "22", "00"), 2), ElementsAre(7 - 4, 12 - 4));
    EXPECT_THAT(Evals(BoardWith({}, "66 61", "22"), 2), ElementsAre(-4, -4));
    EXPECT_EQ(Evals(BoardWith({}, "66 61", "22"), 1), Evals(BoardWith({}, "66 61", "22"), 2));
}

TEST(SearchTest, PruningChangesNoScore)
{
    Random::Seed(1);
    for (int seed = 0; seed < 10; ++seed) {
        Board board = DealtBoard({.Seed = seed, .DominoMode = DominoMode::AllFives, .MaxScore = 1000});
        while (PlayRandomAction(board)) {
            const AIBoardState root(board);
            std::vector<int> expected;
            for (const SearchMove move : root.CalculateValidMoves()) {
                // The root move is not counted in the depth, so an even depth leaves the opponent
                // to move next, as FullSearch expects.
                expected.push_back(FullSearch(root.AfterMove(move), 4));
            }
            ASSERT_EQ(Evals(board, 4), expected) << board.LogBoardActions();
        }
    }
}

TEST(SearchTest, TheFirstOfEqualMovesIsChosen)
{
    const ScoredMove moves[] = {{{1, 0}, 5}, {{2, 0}, -3}, {{3, 0}, 5}, {{4, 0}, -3}};
    EXPECT_EQ(BaseBoardEvaluator::GetBestMove(moves)->BoneID, 1);
    EXPECT_EQ(BaseBoardEvaluator::GetWorstMove(moves)->BoneID, 2);
    EXPECT_FALSE(BaseBoardEvaluator::GetBestMove({}));
}

} // namespace Pipstone
