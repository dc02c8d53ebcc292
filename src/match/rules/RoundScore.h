#pragma once

#include "match/rules/MatchTypes.h"

namespace Pipstone {

/// The result of one round.
struct RoundScore {
    /// `None` for a drawn round.
    BoardPlayerType Winner = BoardPlayerType::None;
    /// How many rounds of the match have been scored, this one included.
    int Round = 0;
    /// The pips left in each hand.
    int P1Hand = 0;
    int P2Hand = 0;
    int P1RoundScore = 0;
    int P2RoundScore = 0;
    int P1TotalScore = 0;
    int P2TotalScore = 0;
    /// Both hands still held bones.
    bool BlockedGame = false;
    /// An All Fives total reached the maximum.
    bool WonByScoring = false;
    /// A move won the match in the middle of the round, and both hands were put away uncounted.
    bool HandsCleared = false;

    bool operator==(const RoundScore&) const = default;
};

} // namespace Pipstone
