// How matches and rounds begin and close.

#include "match/store/DominoStore.h"

#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "match/rules/RoundRules.h"
#include "match/rules/Seeds.h"
#include "match/store/GameState.h"
#include "match/store/MatchReports.h"
#include "platform/CrashReporter.h"
#include "profile/Player.h"

namespace Pipstone {

namespace {

constexpr int ResumedTurnSeconds = 30;
constexpr int DebugWinPoints = 300;

} // namespace

// Player1 and Player2 go through here too, so before the first match they throw instead of
// following a null pointer.
const Board& DominoStore::Board() const
{
    if (!m_Board) {
        throw std::logic_error("[DominoStore] No match has been started");
    }
    return *m_Board;
}

// The check comes before any member changes, so a refused request leaves the previous match as it
// was.
void DominoStore::InitializeWithParams(const Pipstone::GameParams& gameParams)
{
    if (!gameParams.MatchParams) {
        throw std::invalid_argument("[DominoStore] A match cannot start without an opponent");
    }
    m_GameParams = gameParams;
    m_Terms = *gameParams.MatchParams;
    // Resetting the match clears the script as well, so the tutorial's is created afterwards.
    // DealMatch needs it in place, because it hands the board a pointer to it.
    m_Match = {};
    if (gameParams.Tutorial) {
        m_Match.Script.emplace();
    }
    DealMatch({.ReversePlayers = !m_Terms.IsPlayer1, .DebugMode = gameParams.DebugMode});
}

// The board is built first, so if that throws, the store still holds its former match.
void DominoStore::InitializeWithState(const GameState& gameState)
{
    Pipstone::Board board = gameState.MakeBoard();
    m_GameParams = {.MatchType = MatchType::LocalSingle,
                    .DominoMode = gameState.DominoMode,
                    .AdvType = EAdvType::Ai,
                    .MatchParams = MatchParams{.Seed = gameState.Seed}};
    m_Terms = {.P2Name = "Mr. Robot",
               .P2Level = 1,
               .MaxScore = gameState.MaxScore,
               .TurnMaxTime = ResumedTurnSeconds,
               .Seed = gameState.Seed};
    // The round count carries on from the save, which keeps GetStartingPlayer from treating a
    // later round as the first. IgnoreSendSeed holds back the report of the restored round, and
    // CloseRound clears it for the next one.
    m_Match = {.RoundScore = {.Round = gameState.Round},
               .ElapsedSeconds = gameState.Elapsed,
               .IgnoreSendSeed = gameState.HasRoundInProgress()};
    BeginMatch(std::move(board));
}

void DominoStore::Restart()
{
    if (!m_Board || !EnumFromNumber<Pipstone::MatchType>(static_cast<int>(MatchType()))) {
        Log::Error("Tried to restart an invalid match type");
        return;
    }
    // This drops the script too, so a rematch after the tutorial is an ordinary match.
    m_Match = {};
    m_GameParams.Tutorial = false;
    // The new seed goes into m_Terms, and the original request keeps its own. Seed() is read
    // before the assignment, so it still gives the last match's seed.
    m_Terms.Seed =
        IsIntroMatch() ? SeedVault::GetMatchIntroSeed(Player::TotalGames()) : SeedGenerator::Generate(Seed());
    const bool online = MatchType() != MatchType::LocalSingle;
    DealMatch({.ReversePlayers = online && !m_Terms.IsPlayer1, .DebugMode = online && m_GameParams.DebugMode});
}

void DominoStore::LogState() const
{
    if (m_Board) {
        CrashReporter::SetCustomKey("Board State", m_Board->LogBoardActions());
        CrashReporter::SetCustomKey("AType", std::to_string(static_cast<int>(AdvType())));
        CrashReporter::SetCustomKey("Reverse", std::string(BoolText(m_Board->ReversePlayers())));
        CrashReporter::SetCustomKey("CurrentPlayer", EnumName(m_Board->CurrentPlayer().PlayerType()));
    }
}

// Seed, mode and limit come from the store and overwrite those in the setup, so m_GameParams and
// m_Terms must be up to date before the call.
void DominoStore::DealMatch(BoardSetup setup)
{
    setup.Seed = Seed();
    setup.DominoMode = DominoMode();
    setup.MaxScore = MaxScore();
    BeginMatch(Pipstone::Board(std::move(setup), TutorialInfo()));
}

void DominoStore::BeginMatch(Pipstone::Board board)
{
    StopMatch();
    // A new object rather than an assignment into the old one, so whoever holds the previous
    // shared board keeps it unchanged.
    m_Board = std::make_shared<Pipstone::Board>(std::move(board));
    m_Board->SetFaultHandler(IfAlive(this, [this](const BoardFault& fault) {
        LogState();
        for (const auto& [key, value] : fault.Keys) {
            CrashReporter::SetCustomKey(key, value);
        }
        // The keys are written for every fault, but an exception is logged here just for a
        // repaired one.
        if (fault.Result == BoardFault::Outcome::Repaired) {
            CrashReporter::LogException(fault.Message);
        }
    }));
    // A restored round knows whose turn it is.
    if (m_Board->PreviousStartingPlayer() == BoardPlayerType::None) {
        m_Board->SetStartingPlayer(GetStartingPlayer());
    }
    m_Match.GameActive = true;
    m_SecondsTimer = Run(CountSeconds());
    // Observers are told last, when the starting player and GameActive are already set.
    EmitChanges(GameInitEvent{});
}

// The first round goes by the bones. Later ones alternate, so after Player1 comes Player2, except
// in All Fives, where CalculateScore has stored the starter. If none is stored yet, as when a save
// is resumed in a new store, Player2 starts.
BoardPlayerType DominoStore::GetStartingPlayer() const
{
    if (m_Match.RoundScore.Round == 0) {
        return FirstRoundStarter(*m_Board);
    }
    if (DominoMode() != DominoMode::AllFives) {
        return OpponentOf(m_Board->PreviousStartingPlayer());
    }
    return m_NextFivesPlayer == BoardPlayerType::None ? BoardPlayerType::Player2 : m_NextFivesPlayer;
}

void DominoStore::CalculateScore()
{
    m_Match.RoundFinished = true;
    m_Match.AdversaryReady = false;
    m_Match.CurrentMoveScore.reset();
    // ScoreRound adds to the totals, so MatchWinner must come after it. NextFivesStarter needs the
    // finished board, so all of this has to happen before Reset. The count goes from 0 to 1 after
    // the first round and stops at the largest value instead of overflowing.
    m_Match.RoundScore = ScoreRound(*m_Board, SaturatingAdd(m_Match.RoundScore.Round, 1));
    m_Match.Winner = MatchWinner(*m_Board);
    if (DominoMode() == DominoMode::AllFives) {
        m_NextFivesPlayer = NextFivesStarter(*m_Board, m_Match.RoundScore);
    }
}

void DominoStore::FinishRound()
{
    CalculateScore();
    if (!IsTutorial()) {
        EmitChanges(GameShowRoundResults{.Score = m_Match.RoundScore});
        return;
    }
    // The tutorial ends after its one round with the player as winner, whatever the totals say,
    // and goes straight to the end results without CloseRound.
    m_Match.Winner = BoardPlayerType::Player1;
    StopMatch();
    DispatchGameEnd();
    EmitChanges(GameShowEndGameResults{});
}

void DominoStore::CloseRound()
{
    // The report is made while the store still holds the finished round, before Reset clears the
    // way for the next.
    if (!IsTutorial() && !m_Match.IgnoreSendSeed) {
        MatchReports::OnRoundEnded(*this);
    }
    // A decided match returns before Reset, so its last board stays available to the results.
    if (m_Match.Winner != BoardPlayerType::None) {
        m_Match.EndType = MatchEndType::Normal;
        OnGameEnded();
        EmitChanges(GameShowEndGameResults{});
        return;
    }
    m_Match.RoundFinished = false;
    m_Match.IgnoreSendSeed = false;
    m_Board->Reset();
    // Intro rounds replace the seed after the reset, and before the starting player is set. The
    // index here counts rounds, while a rematch's first deal counts games.
    if (IsIntroMatch()) {
        m_Board->OverrideSeed({.Seed = SeedVault::GetMatchIntroSeed(Player::TotalRounds())});
    }
    m_Board->SetStartingPlayer(GetStartingPlayer());
    EmitChanges(GameInitEvent{});
}

void DominoStore::OverrideEndRound(BoardPlayerType winner)
{
    // Equal hands, so that nobody scores.
    m_Board->PlayerOf(BoardPlayerType::Player1).SetBones({{4, 0}});
    // 4-0 and 2-2 both hold 4 pips.
    m_Board->PlayerOf(BoardPlayerType::Player2).SetBones({{2, 2}});
    CalculateScore();
    // CalculateScore replaces the whole RoundScore, so the chosen winner is written afterwards.
    // The match winner stays as the totals decided it.
    m_Match.RoundScore.Winner = winner;
    EmitChanges(GameShowRoundResults{.Score = m_Match.RoundScore});
}

void DominoStore::OverrideEndGame(BoardPlayerType winner)
{
    m_Match.EndType = MatchEndType::Debug;
    // The points are added before scoring so that MatchWinner sees them. From a total of 0 the
    // player reaches 300, which decides a match whose maximum is 300 or less.
    m_Board->PlayerOf(winner).IncrementTotalScore(DebugWinPoints);
    CalculateScore();
    EmitChanges(GameShowRoundResults{.Score = m_Match.RoundScore});
}

PIPSTONE_COMPONENT(DominoStore);

} // namespace Pipstone
