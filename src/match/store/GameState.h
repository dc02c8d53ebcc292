#pragma once

#include "match/rules/Board.h"
#include "match/rules/BoardSaveData.h"

namespace Pipstone {

/// An unfinished match against the computer.
struct GameState {
    /// 0 stands for no saved match.
    int Initialized = 0;
    int MaxScore = 0;
    /// Empty between rounds and before the first turn.
    Pipstone::BoardSaveData BoardSaveData;
    Pipstone::DominoMode DominoMode = DominoMode::Draw;
    int P1Victories = 0;
    int P2Victories = 0;
    int P1TotalScore = 0;
    int P2TotalScore = 0;
    int P1RoundScore = 0;
    int P2RoundScore = 0;
    bool BetweenRounds = false;
    /// How many rounds have been scored.
    int Round = 0;
    /// Seconds of play.
    int Elapsed = 0;
    int Seed = 0;
    bool DebugMode = false;

    /// Whether there is anything to continue.
    bool IsValid() const { return BetweenRounds || HasRoundInProgress(); }
    bool HasRoundInProgress() const;

    /// The round that was in progress, or else the next deal, which still needs its starting player. Throws
    /// `std::invalid_argument` when the snapshot is damaged.
    Board MakeBoard() const;

    void SaveState(const Board& board, bool betweenRounds, int round, int elapsed);
    void Describe(JsonArchive& json);
};

} // namespace Pipstone
