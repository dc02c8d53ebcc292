#include "match/rules/RoundRules.h"

#include "base/Numbers.h"
#include "match/rules/Board.h"

namespace Pipstone {

namespace {

using enum BoardPlayerType;

/// The pips of the best double, then of the best other bone. The double blank has none, so it counts as no double.
std::pair<int, int> OpeningStrength(const BoardPlayer& player)
{
    std::pair<int, int> strength;
    for (const Bone bone : player.BoneList()) {
        int& best = bone.IsDouble() ? strength.first : strength.second;
        best = std::max(best, bone.TotalValue());
    }
    return strength;
}

/// Fewer pips win, and on equal pips fewer bones.
BoardPlayerType LighterHand(const Board& board)
{
    const auto weight = [](const BoardPlayer& player) {
        return std::pair(GetTotalPips(player.BoneList()), player.BoneList().size());
    };
    const auto order = weight(board.Player1()) <=> weight(board.Player2());
    if (order == 0) {
        return None;
    }
    return order < 0 ? Player1 : Player2;
}

int RoundToFive(int pips)
{
    return (pips + 2) / 5 * 5;
}

} // namespace

BoardPlayerType FirstRoundStarter(const Board& board)
{
    const auto order = OpeningStrength(board.Player1()) <=> OpeningStrength(board.Player2());
    if (order == 0) {
        // The holder of the second hand: the same person on both devices of an online match.
        return board.ReversePlayers() ? Player1 : Player2;
    }
    return order > 0 ? Player1 : Player2;
}

BoardPlayerType NextFivesStarter(const Board& board, const RoundScore& score)
{
    return score.Winner != None ? score.Winner : OpponentOf(board.PreviousStartingPlayer());
}

RoundScore ScoreRound(Board& board, int round)
{
    const bool allFives = board.DominoMode() == DominoMode::AllFives;
    RoundScore score{.Winner = LighterHand(board),
                     .Round = round,
                     .P1Hand = GetTotalPips(board.Player1().BoneList()),
                     .P2Hand = GetTotalPips(board.Player2().BoneList()),
                     .P1RoundScore = allFives ? board.Player1().RoundScore() : 0,
                     .P2RoundScore = allFives ? board.Player2().RoundScore() : 0,
                     .BlockedGame = !board.Player1().BoneList().empty() && !board.Player2().BoneList().empty()};

    if (score.Winner != None) {
        const int pips = score.Winner == Player1 ? score.P2Hand : score.P1Hand;
        const int prize = allFives ? RoundToFive(pips) : pips;
        int& earned = score.Winner == Player1 ? score.P1RoundScore : score.P2RoundScore;
        earned = SaturatingAdd(earned, prize);
        board.PlayerOf(score.Winner).IncrementTotalScore(prize);
    }
    score.P1TotalScore = board.Player1().TotalScore();
    score.P2TotalScore = board.Player2().TotalScore();

    const BoardPlayerType matchWinner = MatchWinner(board);
    score.WonByScoring = allFives && matchWinner != None;
    if (score.WonByScoring && board.IsTurnOf(matchWinner)) {
        score.Winner = matchWinner;
    }
    // Only the move that wins a match in the middle of a round leaves both hands empty.
    score.HandsCleared = board.Player1().BoneList().empty() && board.Player2().BoneList().empty();
    // The victory goes to the round's winner as the summary names it, which the move that won the match may be.
    board.PlayerOf(Player1).OnRoundEnd(score.Winner);
    board.PlayerOf(Player2).OnRoundEnd(score.Winner);
    return score;
}

BoardPlayerType MatchWinner(const Board& board)
{
    for (const BoardPlayer* player : {&board.CurrentPlayer(), &board.OtherPlayer()}) {
        if (player->TotalScore() >= board.MaxScore()) {
            return player->PlayerType();
        }
    }
    return None;
}

} // namespace Pipstone
