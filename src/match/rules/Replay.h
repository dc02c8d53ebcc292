#pragma once

#include "match/rules/Board.h"

namespace Pipstone {

/// Rebuilds a round from the text of `Board::LogBoardActions`. Passes are not logged, so each entry's player is made
/// current first; afterwards the turn is the other player's after a move, and the same player's after a draw. Throws
/// `std::invalid_argument` for a log that is malformed or illegal.
Board ReplayBoardActions(std::string_view log);

} // namespace Pipstone
