/*
 * Reports ready at once and plays in fixed pauses: after one it draws, passes or searches an
 * opening, and after a second it plays the single move, a random one or a searched one.
 */
#include "match/opponents/OptimusPrime.h"

#include "framework/flux/Dispatcher.h"
#include "match/events/GameEvents.h"

namespace Pipstone {

void OptimusPrime::SetReady()
{
    Dispatcher::Dispatch(GameAdvInformReady{});
}

Task<> OptimusPrime::UpdateState()
{
    const Board& board = GetBoard();
    co_await Delay(TurnPause);
    if (board.ValidMoves().empty()) {
        DrawOrPass();
        co_return;
    }
    if (!board.BoneEndings().empty()) {
        co_await Delay(TurnPause);
        if (board.ValidMoves().size() == 1 || RollIntroChance()) {
            Play(GetRandomMove(board));
            co_return;
        }
    }
    Play(co_await GetBestMove());
}

} // namespace Pipstone
