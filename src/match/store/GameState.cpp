/*
 * Writes a board into a saved match and builds a board from one. SaveState fills the snapshot only
 * during a round, HasRoundInProgress looks for that snapshot, and MakeBoard either restores it or
 * deals anew from the following seed.
 */
#include "match/store/GameState.h"

#include "base/Json.h"
#include "match/rules/Deal.h"

namespace Pipstone {

bool GameState::HasRoundInProgress() const
{
    // One empty hand is enough to count as no round in progress.
    return !BetweenRounds && !BoardSaveData.P1Bones.empty() && !BoardSaveData.P2Bones.empty();
}

Board GameState::MakeBoard() const
{
    BoardSetup setup{.Seed = Seed,
                     .DominoMode = DominoMode,
                     .MaxScore = MaxScore,
                     .Player1 = BoardPlayer(BoardPlayerType::Player1, P1Victories, P1TotalScore, P1RoundScore),
                     .Player2 = BoardPlayer(BoardPlayerType::Player2, P2Victories, P2TotalScore, P2RoundScore)};
    if (HasRoundInProgress()) {
        setup.DebugMode = DebugMode;
        return {std::move(setup), BoardSaveData};
    }
    // The saved seed dealt the round that had just ended.
    setup.Seed = OffsetSeed(Seed, 1);
    // Victories and scores carry over into the new deal through the setup.
    return Board(std::move(setup));
}

void GameState::SaveState(const Board& board, bool betweenRounds, int round, int elapsed)
{
    // Marks the match as present. MaxScore, DominoMode and DebugMode are not touched here and keep
    // the values from the start of the match.
    Initialized = 1;
    Round = round;
    Seed = board.Seed();
    Elapsed = elapsed;
    P1Victories = board.Player1().Victories();
    P2Victories = board.Player2().Victories();
    P1TotalScore = board.Player1().TotalScore();
    P2TotalScore = board.Player2().TotalScore();
    P1RoundScore = board.Player1().RoundScore();
    P2RoundScore = board.Player2().RoundScore();
    BetweenRounds = betweenRounds;
    // Cleared first, so that a save between rounds does not keep the hands of the round before.
    BoardSaveData = {};
    if (!betweenRounds) {
        BoardSaveData.SetData(board);
    }
}

void GameState::Describe(JsonArchive& json)
{
    // The strings are the keys in the saved JSON: a renamed one no longer matches the matches
    // already stored.
    json.Field("Initialized", Initialized);
    json.Field("MaxScore", MaxScore);
    json.Field("BoardSaveData", BoardSaveData);
    json.Field("DominoMode", DominoMode);
    json.Field("P1Victories", P1Victories);
    json.Field("P2Victories", P2Victories);
    json.Field("P1TotalScore", P1TotalScore);
    json.Field("P2TotalScore", P2TotalScore);
    json.Field("P1RoundScore", P1RoundScore);
    json.Field("P2RoundScore", P2RoundScore);
    json.Field("BetweenRounds", BetweenRounds);
    json.Field("Round", Round);
    json.Field("Elapsed", Elapsed);
    json.Field("Seed", Seed);
    json.Field("DebugMode", DebugMode);
}

} // namespace Pipstone
