#pragma once

#include "match/events/GameParams.h"

namespace Pipstone {

/// A fast match is played to half the score, and is never saved.
enum class MatchLength { Full, Fast };

/// The request for a match against the computer, with a fresh deal.
GameParams CreateComputerMatch(DominoMode mode, MatchLength length);

/// The request for a new player's first match, whose deal is the same for everyone.
GameParams CreateFirstMatch();

} // namespace Pipstone
