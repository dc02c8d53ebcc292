#pragma once

#include "match/rules/Board.h"

#include <ostream>

// Boards for tests. Bones are written by their codes: "66 64 31".

namespace Pipstone {

std::vector<Bone> Bones(std::string_view codes);

/// A round that is about to begin with these bones, and with `Player1` to move.
Board BoardWith(BoardSetup setup, std::string_view hand, std::string_view otherHand, std::string_view boneyard = {});

/// The first round of a match, with its rightful starter to move.
Board DealtBoard(BoardSetup setup);

/// Plays the current player's bone on the end with that identifier, or as the first bone. Gives its fives.
int Play(Board& board, std::string_view code, int endingID = 0);

std::vector<int> EndValues(const Board& board);

void PrintTo(Bone bone, std::ostream* out);

} // namespace Pipstone
