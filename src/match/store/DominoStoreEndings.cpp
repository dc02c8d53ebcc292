// The store's timers, and every way in which a match ends.

#include "base/Numbers.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "framework/navigation/NavigationStore.h"
#include "match/store/DominoStore.h"
#include "match/store/MatchReports.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/device/InternetChecker.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

// Brings a match to its close and keeps the first winner recorded. HandleEnding sorts the events:
// timeouts and forced ends go through EndEarly to ForceGameEnd, which stops the timers, dispatches
// the result, sends the score and then emits the results, while a resignation only stops the
// match. A lost connection starts a wait that ends the match by a path of its own. These paths
// share m_Match: Winner is filled only while it is None, and EndAnnounced lets the end event out
// once, whether it is queued or dispatched.
void DominoStore::ForceGameEnd(BoardPlayerType winner)
{
    if (!GameActive()) {
        return;
    }
    if (m_Match.Winner == BoardPlayerType::None) {
        m_Match.Winner = winner;
    }
    StopMatch();
    DispatchGameEnd();
    OnGameEnded();
    EmitChanges(GameShowEndGameResults{});
}

// The winner is tested first, so a call before there is one leaves EndAnnounced unset for the real
// end.
void DominoStore::AnnounceGameEnd()
{
    if (m_Match.Winner != BoardPlayerType::None && !std::exchange(m_Match.EndAnnounced, true)) {
        Dispatcher::QueueEvent(DescribeGameEnd());
    }
}

DominoStore::Verdict DominoStore::HandleEnding(const FluxEvent& action)
{
    const auto* overtime = action.As<GameTurnOvertime>();
    const bool secondTier = overtime && overtime->Tier2;
    // With the match over, late timeouts are withheld and other events still pass: a Tier2
    // overtime gives EmitIf(false), a GameResigned gives EmitIf(true).
    if (!GameActive()) {
        return EmitIf(!secondTier && !action.Is<GameAdvReadyOvertime, GameOnLocalTimeout>());
    }

    if (secondTier) {
        OnTurnTimeout();
    } else if (action.Is<GameAdvReadyOvertime>()) {
        // The results are emitted from inside this call, so observers get GameShowEndGameResults
        // before the event that caused it.
        EndEarly(MatchEndType::ReadyTimeout, BoardPlayerType::Player1);
        AnalyticsManager::LogEvent(AnalyticsEvent::game_timeout);
    } else if (action.Is<GameOnLocalTimeout>()) {
        LoseByTimeout(LocalizationKeyEnum::GAME_LOST_LOCAL_IDLE);
    } else if (const auto* forced = action.As<GameForceEndGame>()) {
        EndEarly(MatchEndType::Resign, WinnerIf(forced->Win));
    } else if (action.Is<GameResigned>()) {
        // Nothing is announced, so a saved match can still be continued.
        m_Match.EndType = MatchEndType::Resign;
        StopMatch();
    } else if (const auto* network = action.As<OnNetStatusChangedEvent>(); network && !network->HasAccess) {
        return OnConnectionLost();
    }
    return Verdict::Emit;
}

void DominoStore::OnTurnTimeout()
{
    // Returning here leaves the match running without a winner, and HandleEnding still emits the
    // overtime event.
    if (MatchType() == MatchType::RemoteRandom && AdvType() == EAdvType::Remote && !m_Board->ValidMoves().empty()) {
        // The computer takes the seat over.
        return;
    }
    // Asked before the turn, so without a connection Player1 loses even while the other side is to
    // move.
    if (!InternetChecker::HasInternet()) {
        LoseByTimeout(LocalizationKeyEnum::UNABLE_CONNECT);
    } else if (m_Board->IsTurnOf(BoardPlayerType::Player1)) {
        LoseByTimeout(LocalizationKeyEnum::GAME_LOST_LOCAL_IDLE);
    } else {
        AnalyticsManager::LogEvent(AnalyticsEvent::game_timeout);
        EndEarly(MatchEndType::GameTimeout, BoardPlayerType::Player1);
    }
}

void DominoStore::LoseByTimeout(LocalizationKeyEnum message)
{
    // When a winner already stands, the message and the log entry are left out, but the results
    // still open and show that winner.
    if (m_Match.Winner == BoardPlayerType::None) {
        AnalyticsManager::LogEvent(AnalyticsEvent::game_leave);
        Dispatcher::QueueEvent(ShowMessageBoxEvent{.MessageText = message});
    }
    EndEarly(MatchEndType::GameTimeout, BoardPlayerType::Player2);
}

void DominoStore::EndEarly(Pipstone::MatchEndType endType, BoardPlayerType winner)
{
    // The type has to be set before ForceGameEnd fills in the winner, since this test would fail
    // afterwards.
    if (m_Match.Winner == BoardPlayerType::None) {
        m_Match.EndType = endType;
    }
    ForceGameEnd(winner);
}

DominoStore::Verdict DominoStore::OnConnectionLost()
{
    const bool onResults =
        NavigationStore::InstanceExists() && NavigationStore::Instance()->IsScreenActive(ScreenID::BetGameResults);
    // A running timer means that an earlier loss is still being waited out, so a second one does
    // not start the delay again.
    if (MatchType() == MatchType::LocalSingle || onResults || m_NetworkTimer.IsRunning()) {
        return Verdict::Emit;
    }
    m_NetworkTimer = Run(WaitOutConnectionLoss());
    EmitChanges(OnGameConnectionLost{});
    // Observers have received OnGameConnectionLost in place of the network event.
    return Verdict::Withhold;
}

Task<> DominoStore::WaitOutConnectionLoss()
{
    // The pause lets OnConnectionLost store this task in m_NetworkTimer and emit its event before
    // the wait can end the match.
    co_await NextFrame();
    // A connection that returns within the delay leaves the match as it was.
    if (co_await WaitUntil(InternetChecker::HasInternet, Seconds(Hawk::MatchConfig().NetworkTimeoutDelay))) {
        co_return;
    }
    // The match was already decided, so it ends in the ordinary way, with the end event if that
    // has not gone out yet.
    if (m_Match.Winner != BoardPlayerType::None) {
        ForceGameEnd(m_Match.Winner);
        co_return;
    }
    // A match lost to the network is not announced, so it does not count against the player's record.
    m_Match.EndAnnounced = true;
    // The total is held both by the board and in RoundScore, so both are cleared before the score
    // is sent.
    m_Board->PlayerOf(BoardPlayerType::Player1).ResetTotalScore();
    m_Match.RoundScore.P1TotalScore = 0;
    m_Match.Winner = BoardPlayerType::Player2;
    m_Match.EndType = MatchEndType::GameTimeout;
    OnGameEnded();
    // The results wait for the player's OK, and IfAlive covers a store that is gone by then.
    Dispatcher::QueueEvent(
        ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::UNABLE_CONNECT,
                            .OkAction = IfAlive(this, [this] { EmitChanges(GameShowEndGameResults{}); })});
}

// Runs until its task is cancelled. Started at 10.0 and woken at 11.02, it waits 0.98 for the mark
// at 12.0 instead of a full second.
Task<> DominoStore::CountSeconds()
{
    // Counted from the start, so that the remainders of frames do not add up.
    for (Seconds next = Clock::GameTime() + 1s;; next += 1s) {
        co_await Delay(next - Clock::GameTime());
        m_Match.ElapsedSeconds = SaturatingAdd(m_Match.ElapsedSeconds, 1);
    }
}

// Reads the winner at the moment of the call, so it has to be settled first.
GameEndedEvent DominoStore::DescribeGameEnd() const
{
    return {.Board = m_Board,
            .Player1 = Player1(),
            .Player2 = Player2(),
            .MatchType = MatchType(),
            .Mode = DominoMode(),
            .EndedAdv = AdvType(),
            .Rounds = m_Match.RoundScore.Round,
            .PlayerWon = m_Match.Winner == BoardPlayerType::Player1,
            .FastMode = FastMode(),
            .IsTutorial = IsTutorial(),
            .ElapsedSeconds = m_Match.ElapsedSeconds};
}

void DominoStore::DispatchGameEnd()
{
    // The flag is raised before the event leaves, so a handler that comes back here sends no
    // second one.
    if (!std::exchange(m_Match.EndAnnounced, true)) {
        Dispatcher::Dispatch(DescribeGameEnd());
    }
}

void DominoStore::OnGameEnded()
{
    // ForceGameEnd has stopped the match by now, but WaitOutConnectionLoss has not. The score goes
    // last, when the winner and the elapsed time are final.
    StopMatch();
    m_Match.AdversaryReady = false;
    m_Match.RoundFinished = true;
    m_EndedDate = Clock::LocalTicks();
    MatchReports::SendScore(*this);
}

void DominoStore::StopMatch()
{
    m_Match.GameActive = false;
    m_SecondsTimer.Cancel();
    // A connection wait left running could still declare a loss after the match is over.
    m_NetworkTimer.Cancel();
}

} // namespace Pipstone
