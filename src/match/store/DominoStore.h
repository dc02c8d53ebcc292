#pragma once

#include "base/Task.h"
#include "framework/flux/BaseMonoStore.h"
#include "framework/localization/LocalizationKeyEnum.h"
#include "match/events/GameEvents.h"
#include "match/events/GameParams.h"
#include "match/rules/Board.h"
#include "match/rules/TutorialInfo.h"

namespace Pipstone {

struct GameEndedEvent;
struct GameState;

/// The match in progress. It applies the game events to the board, decides when a turn, a round and the match are over,
/// and tells its observers. Between matches it keeps the values of the last one.
///
/// It takes one move or pass a turn, and none outside a running round. An event that it drops reaches no observer.
class DominoStore final : public BaseMonoStore<DominoStore> {
public:
    /// In seconds.
    static constexpr int PlayerMaxOvertime = 10;

    int StoreID() const override { return 1; }
    void OnDispatch(const FluxEvent& action) override;

    /// Starts a match. Throws when the request has no `MatchParams`.
    void InitializeWithParams(const Pipstone::GameParams& gameParams);
    /// Continues a saved match.
    void InitializeWithState(const GameState& gameState);
    /// Starts a rematch.
    void Restart();

    /// Ends the match now. One that its last round has already decided keeps its winner.
    void ForceGameEnd(BoardPlayerType winner);
    /// Queues the `GameEndedEvent` of a match that has been decided by its score, unless it has been raised already.
    /// The summary of the last round calls it when it opens.
    void AnnounceGameEnd();
    /// Writes the board to the crash-report keys.
    void LogState() const;

    /// False before the first match, when the board and its players must not be asked for.
    bool HasBoard() const { return m_Board != nullptr; }
    const Pipstone::Board& Board() const;
    /// For whoever holds on to the board. It is dealt afresh each round, and replaced by each start.
    std::shared_ptr<const Pipstone::Board> SharedBoard() const { return m_Board; }
    const BoardPlayer& Player1() const { return Board().Player1(); }
    const BoardPlayer& Player2() const { return Board().Player2(); }

    /// What the match was started with, and who sits opposite now.
    const Pipstone::GameParams& GameParams() const { return m_GameParams; }
    Pipstone::MatchType MatchType() const { return m_GameParams.MatchType; }
    Pipstone::DominoMode DominoMode() const { return m_GameParams.DominoMode; }
    EAdvType AdvType() const { return m_GameParams.AdvType; }
    bool FastMode() const { return m_GameParams.FastMode; }
    bool IsIntroMatch() const { return m_GameParams.IntroMatch; }
    bool IsTutorial() const { return m_Match.Script.has_value(); }
    /// Null outside the tutorial.
    const Pipstone::TutorialInfo* TutorialInfo() const { return IsTutorial() ? &*m_Match.Script : nullptr; }

    /// The seed of the match's first deal.
    int Seed() const { return m_Terms.Seed; }
    int MaxScore() const { return m_Terms.MaxScore; }
    /// In seconds.
    int PlayerTurnTime() const { return m_Terms.TurnMaxTime; }
    const std::string& P2Name() const { return m_Terms.P2Name; }
    const std::string& P2Country() const { return m_Terms.P2Country; }
    int P2PortraitID() const { return m_Terms.P2Portrait; }
    int P2Level() const { return m_Terms.P2Level; }

    /// From a start until the match ends or the player resigns.
    bool GameActive() const { return m_Match.GameActive; }
    bool RoundFinished() const { return m_Match.RoundFinished; }
    /// Whether it is this player's turn in a running round, and no bone is on its way to the table.
    bool AwaitsAction(BoardPlayerType player) const { return AwaitsAction() && m_Board->IsTurnOf(player); }
    bool AdversaryReady() const { return m_Match.AdversaryReady; }
    bool P2CanRematch() const { return m_Match.P2CanRematch; }
    int ElapsedSeconds() const { return m_Match.ElapsedSeconds; }
    /// The result of the last scored round.
    Pipstone::RoundScore RoundScore() const { return m_Match.RoundScore; }
    /// Known as soon as the deciding round has been scored, and `None` until then.
    BoardPlayerType Winner() const { return m_Match.Winner; }
    Pipstone::MatchEndType MatchEndType() const { return m_Match.EndType; }
    /// In local time.
    Ticks EndedDate() const { return m_EndedDate; }

private:
    /// Everything that a start, a resume and a rematch begin afresh.
    struct Match {
        std::optional<Pipstone::TutorialInfo> Script;
        Pipstone::RoundScore RoundScore;
        int ElapsedSeconds = 0;
        /// The round was restored from a save, so its deal is unknown.
        bool IgnoreSendSeed = false;
        bool GameActive = false;
        bool RoundFinished = false;
        bool AdversaryReady = false;
        bool P2CanRematch = false;
        /// The fives of the move whose bone is on its way to the table.
        std::optional<int> CurrentMoveScore;
        BoardPlayerType Winner = BoardPlayerType::None;
        Pipstone::MatchEndType EndType = MatchEndType::Normal;
        bool EndAnnounced = false;
    };

    /// What becomes of an event once the store has looked at it.
    enum class Verdict { Emit, Withhold };

    static Verdict EmitIf(bool condition) { return condition ? Verdict::Emit : Verdict::Withhold; }
    static BoardPlayerType WinnerIf(bool localWin)
    {
        return localWin ? BoardPlayerType::Player1 : BoardPlayerType::Player2;
    }

    // Starts and rounds

    void DealMatch(BoardSetup setup);
    void BeginMatch(Pipstone::Board board);
    BoardPlayerType GetStartingPlayer() const;
    void CalculateScore();
    void FinishRound();
    void CloseRound();
    void OverrideEndRound(BoardPlayerType winner);
    void OverrideEndGame(BoardPlayerType winner);

    // Turns

    bool RoundRunning() const { return m_Match.GameActive && !m_Match.RoundFinished; }
    bool AwaitsAction() const { return RoundRunning() && !m_Match.CurrentMoveScore; }
    Verdict Handle(const FluxEvent& action);
    std::optional<Verdict> HandlePlay(const FluxEvent& action);
    Verdict BeginMove(GameOnBeginMove& move);
    Verdict EndDraw(Bone bone);
    void FinishTurn(const FluxEvent& action);
    void AdvanceTutorial();

    // Endings

    Verdict HandleEnding(const FluxEvent& action);
    void OnTurnTimeout();
    void LoseByTimeout(LocalizationKeyEnum message);
    void EndEarly(Pipstone::MatchEndType endType, BoardPlayerType winner);
    Verdict OnConnectionLost();
    Task<> WaitOutConnectionLoss();
    Task<> CountSeconds();
    GameEndedEvent DescribeGameEnd() const;
    void DispatchGameEnd();
    void OnGameEnded();
    void StopMatch();

    Pipstone::GameParams m_GameParams;
    /// The opponent, the limits and the seed, which a resume and a rematch change without changing the request.
    MatchParams m_Terms{.P2Level = 1};
    Match m_Match;
    std::shared_ptr<Pipstone::Board> m_Board;
    BoardPlayerType m_NextFivesPlayer = BoardPlayerType::None;
    Ticks m_EndedDate = 0;
    TaskHandle m_SecondsTimer;
    TaskHandle m_NetworkTimer;
};

} // namespace Pipstone
