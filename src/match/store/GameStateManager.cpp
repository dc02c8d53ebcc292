/*
 * Holds one slot for each mode, checks the slots on loading and writes them back as matches start,
 * advance and end. RegisterGameStart fills a slot, SaveState updates only a filled one, and
 * RegisterGameEnd empties it. These changes go through Store, which saves the file, and
 * Initialized tells a filled slot from an empty one.
 */
#include "match/store/GameStateManager.h"

#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Hawk.h"
#include "platform/CrashReporter.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

// The order must follow the numbers of DominoMode, which index States. With two keys swapped, a
// match would load into the other mode's slot, where IsSound rejects it.
constexpr std::array StateKeys{"DrawState", "BlockState", "FivesState"};

bool IsSavedMatch(MatchType matchType, bool fastMode, bool tutorial)
{
    return matchType == MatchType::LocalSingle && !fastMode && !tutorial;
}

// An enum can hold a number that names no mode, and States.at() would throw for one such as 7.
bool IsMode(DominoMode mode)
{
    return EnumFromNumber<DominoMode>(static_cast<int>(mode)).has_value();
}

bool IsSound(const GameState& state, DominoMode mode)
{
    try {
        if (state.DominoMode != mode || state.Round < 0 || state.Elapsed < 0) {
            // Thrown so that a bad number and a damaged snapshot end in the same catch and the
            // same warning.
            throw std::invalid_argument("A saved number is out of range");
        }
        if (state.HasRoundInProgress()) {
            // The board is built only to see whether it throws, and is then dropped.
            state.MakeBoard();
        }
        return true;
    } catch (const std::invalid_argument& error) {
        Log::Warning("[GameStateManager] Ignoring the saved {} match: {}", EnumName(mode), error.what());
        return false;
    }
}

} // namespace

void GameStateData::Describe(JsonArchive& json)
{
    for (std::size_t mode = 0; mode < States.size(); ++mode) {
        json.Field(StateKeys[mode], States[mode]);
    }
}

GameStateManager::GameStateManager() : m_Data(GameStateData::Load("komboi"))
{
    for (const DominoMode mode : EnumValues<DominoMode>()) {
        GameState& state = m_Data.States.at(static_cast<std::size_t>(mode));
        // An empty slot is skipped before IsSound, so it logs no warning. The reset stays in
        // memory until the next save of the file.
        if (state.Initialized == 0 || !IsSound(state, mode)) {
            state = {};
        }
    }
}

bool GameStateManager::IsSavedKind(const GameParams& gameParams)
{
    return IsSavedMatch(gameParams.MatchType, gameParams.FastMode, gameParams.Tutorial);
}

bool GameStateManager::IsSavedKind(const GameEndedEvent& ended)
{
    return IsSavedMatch(ended.MatchType, ended.FastMode, ended.IsTutorial);
}

std::optional<GameState> GameStateManager::GetState(DominoMode mode) const
{
    if (!IsMode(mode)) {
        return std::nullopt;
    }
    const GameState& state = m_Data.States.at(static_cast<std::size_t>(mode));
    // The caller gets a copy, so a change to it counts only once it goes through Store.
    return state.Initialized != 0 ? std::optional(state) : std::nullopt;
}

void GameStateManager::RegisterGameStart(const GameParams& gameParams)
{
    if (IsSavedKind(gameParams)) {
        // The fields not named keep their defaults, so IsValid() stays false until SaveState
        // records a round or a pause between rounds.
        Store(gameParams.DominoMode, {.Initialized = 1,
                                      .MaxScore = Hawk::GetAIMaxScore(gameParams.DominoMode),
                                      .DominoMode = gameParams.DominoMode,
                                      .Round = 1,
                                      .DebugMode = gameParams.DebugMode});
    }
}

void GameStateManager::SaveState(const Board& board, bool betweenRounds, int round, int elapsed)
{
    try {
        // Only the board's mode is looked at here, not the kind of match.
        if (auto state = GetState(board.DominoMode())) {
            state->SaveState(board, betweenRounds, round, elapsed);
            Store(board.DominoMode(), std::move(*state));
        }
    } catch (const std::exception& error) {
        // A failed save is reported and goes no further, so the caller carries on.
        ReportFailedSave(error);
    }
}

void GameStateManager::RegisterGameEnd(const GameEndedEvent& ended)
{
    if (IsSavedKind(ended)) {
        RegisterGameEnd(ended.Mode);
    }
}

void GameStateManager::RegisterGameEnd(DominoMode mode)
{
    // A default state has Initialized at 0, which GetState answers with nullopt.
    Store(mode, {});
}

void GameStateManager::Store(DominoMode mode, GameState state)
{
    // An unknown mode is dropped, and the file is not written.
    if (IsMode(mode)) {
        m_Data.States.at(static_cast<std::size_t>(mode)) = std::move(state);
        m_Data.Save();
    }
}

void GameStateManager::ReportFailedSave(const std::exception& error) const
{
    for (std::size_t mode = 0; mode < StateKeys.size(); ++mode) {
        // Set before the exception is logged, so that they go with it. The first key reads
        // HasDrawState.
        CrashReporter::SetCustomKey(std::string("Has") + StateKeys[mode],
                                    std::string(BoolText(m_Data.States[mode].Initialized != 0)));
    }
    CrashReporter::SetCustomKey("Exc", error.what());
    CrashReporter::LogException("GameStateManager.SaveState Failed");
}

} // namespace Pipstone
