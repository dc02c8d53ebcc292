/*
 * Picks among the board's valid moves, their ends and the boneyard at random, and can carry the
 * choice out. PlayRandomAction takes one step at a time, so a caller repeats it until it returns
 * false.
 */
#include "match/search/RandomPlay.h"

#include "base/Random.h"

namespace Pipstone {

ChosenMove OnRandomEnding(const ValidMove& move)
{
    return {move.Bone, move.Endings.empty() ? std::nullopt : std::optional(Random::Pick(move.Endings))};
}

ChosenMove GetRandomMove(const Board& board)
{
    return OnRandomEnding(Random::Pick(board.ValidMoves()));
}

bool PlayRandomAction(Board& board)
{
    if (!board.ValidMoves().empty()) {
        const ChosenMove move = GetRandomMove(board);
        const int fives = board.ExecuteMove(move.Bone, move.Ending);
        // The fives go to the current player, so they are added before ContinueRound can pass the
        // turn.
        board.PlayerOf(board.CurrentPlayer().PlayerType()).IncrementTotalScore(fives);
    } else if (!board.Boneyard().empty()) {
        board.DrawBone(Random::Pick(board.Boneyard()));
        // A draw leaves without ContinueRound, so the next call can play the drawn bone or draw
        // again.
        return true;
    }
    return board.ContinueRound();
}

} // namespace Pipstone
