#pragma once

#include "framework/essentials/PersistentDataHelper.h"
#include "match/store/GameState.h"

namespace Pipstone {

struct GameEndedEvent;
struct GameParams;

/// The file of saved matches.
struct GameStateData : PersistentDataHelper<GameStateData> {
    /// Indexed by mode.
    std::array<GameState, 3> States;

    void Describe(JsonArchive& json);
};

/// Keeps one unfinished match for each mode. Only ordinary matches against the computer are saved, and no other match
/// touches a save: not one online, not a fast one, and not the tutorial, whose script a saved match cannot carry.
/// Every change is written at once.
class GameStateManager {
public:
    /// Reads the file. A damaged match counts as none.
    GameStateManager();

    static bool IsSavedKind(const GameParams& gameParams);
    static bool IsSavedKind(const GameEndedEvent& ended);

    std::optional<GameState> GetState(DominoMode mode) const;

    /// Replaces the saved match of the mode, when the new one is of the kind that is saved.
    void RegisterGameStart(const GameParams& gameParams);
    /// Updates the saved match of the board's mode, when there is one.
    void SaveState(const Board& board, bool betweenRounds, int round, int elapsed);
    /// Forgets the saved match, when that is the one that ended.
    void RegisterGameEnd(const GameEndedEvent& ended);
    /// Forgets the saved match that the player has scrapped.
    void RegisterGameEnd(DominoMode mode);

private:
    void Store(DominoMode mode, GameState state);
    void ReportFailedSave(const std::exception& error) const;

    GameStateData m_Data;
};

} // namespace Pipstone
