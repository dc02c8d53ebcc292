/*
 * Ready and rematch answers wait a random time. A turn pauses, thinks for a time that depends on
 * how many moves it has, and then plays a searched or a random move. QuickPlay decides without a
 * wait and also serves as the careless branch of a turn.
 */
#include "match/opponents/Megatron.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "match/events/GameEvents.h"

namespace Pipstone {

namespace {

constexpr WaitRange ReadyRange{500, 2000};
constexpr WaitRange RematchAnswerRange{1500, 4000};
constexpr float SearchedMoveShare = 0.6F;

Milliseconds ThinkTime(WaitRange range)
{
    return Milliseconds(Random::Range(SaturatingCast<int>(range.X), SaturatingCast<int>(range.Y)));
}

} // namespace

void Megatron::SetReady()
{
    DispatchAfter(ThinkTime(ReadyRange), GameAdvInformReady{});
}

void Megatron::QuickPlay()
{
    if (GetBoard().ValidMoves().empty()) {
        DrawOrPass();
    } else {
        Play(GetRandomMove(GetBoard()));
    }
}

void Megatron::OnMainPlayerRequestRematch()
{
    DispatchAfter(ThinkTime(RematchAnswerRange), GameAdvRematchAnswer{.Accepted = true});
}

void Megatron::OnMainPlayerCanRematch()
{
    Dispatcher::Dispatch(GameAdvCanRematch{});
}

Task<> Megatron::UpdateState()
{
    const Board& board = GetBoard();
    co_await Delay(TurnPause);

    const bool opening = board.BoneEndings().empty();
    const bool hasChoice = opening || board.ValidMoves().size() > 1;
    const FBotSettings& settings = Hawk::FBotSettings();
    const WaitRange forcedRange = board.ValidMoves().empty() ? settings.DrawRange : settings.SingleMoveRange;
    co_await Delay(ThinkTime(hasChoice ? settings.MultiMoveRange : forcedRange));

    // An opening is searched without a roll. Any other turn needs a choice, a failed intro roll
    // and then a value under 0.6 to be searched; a draw, a pass or a single move goes straight to
    // QuickPlay.
    if (opening || (hasChoice && !RollIntroChance() && Random::Value() < SearchedMoveShare)) {
        Play(co_await GetBestMove());
    } else {
        QuickPlay();
    }
}

} // namespace Pipstone
