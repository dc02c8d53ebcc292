#pragma once

#include "match/rules/RoundScore.h"

// What happens between rounds: who starts, who scores, and who has won.

namespace Pipstone {

class Board;

/// Who opens a match: the holder of the highest double, or else of the heaviest bone.
BoardPlayerType FirstRoundStarter(const Board& board);

/// Who opens the All Fives round after the one that `board` has just finished with `score`.
BoardPlayerType NextFivesStarter(const Board& board, const RoundScore& score);

/// Scores the finished round, which is the match's `round`th, and pays its winner.
RoundScore ScoreRound(Board& board, int round);

/// `None` while both totals are below the maximum. When both have reached it, the player whose move ended the round.
BoardPlayerType MatchWinner(const Board& board);

} // namespace Pipstone
