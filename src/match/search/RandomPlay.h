#pragma once

#include "match/rules/Board.h"

// Play that does not think. It draws on the game's one random source, so it is for the main thread.

namespace Pipstone {

/// A bone and where it goes: on an end, or nowhere in particular as the first of a round.
struct ChosenMove {
    Pipstone::Bone Bone;
    std::optional<BoneEnding> Ending;
};

/// The bone on any one of the ends that it fits.
ChosenMove OnRandomEnding(const ValidMove& move);

/// Any move of the current player, who must have one.
ChosenMove GetRandomMove(const Board& board);

/// Makes one random move, draw or pass for the current player. Gives false when that ends the round.
bool PlayRandomAction(Board& board);

} // namespace Pipstone
