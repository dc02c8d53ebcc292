/*
 * Turns the events of the match store into calls on the current seat, whose answers come back as
 * events of their own. `GameInitEvent` replaces the seat. Any other event first withdraws a
 * request that the store no longer awaits, and then asks for a turn, settles an interruption or
 * passes on what the local player did. Before the first deal and after the match has closed there
 * is no seat, and such events are ignored.
 */
#include "match/opponents/AdversaryManager.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "framework/navigation/NavigationEvents.h"
#include "match/opponents/Megatron.h"
#include "match/opponents/OptimusPrime.h"
#include "match/opponents/TutAdversary.h"
#include "match/store/DominoStore.h"
#include "online/match/RemoteAdversary.h"
#include "shell/device/InternetChecker.h"

namespace Pipstone {

namespace {

using enum BoardPlayerType;

// Shared by the whole run, so that a factory set before any manager exists is still found by
// `MakeSeat`.
struct RemoteSeats {
    AdversaryManager::RemoteSeatFactory Make = [](std::function<void()> onPlayerExit) {
        return std::make_unique<RemoteAdversary>(std::move(onPlayerExit));
    };
};

AIAdversary::Manner MannerFor(const DominoStore& store)
{
    return store.IsIntroMatch() ? AIAdversary::Manner::Intro : AIAdversary::Manner::Normal;
}

} // namespace

// Takes effect when the next remote seat is made; one already seated stays.
void AdversaryManager::SetRemoteSeatFactory(RemoteSeatFactory factory)
{
    PerRun<RemoteSeats>().Make = std::move(factory);
}

void AdversaryManager::OnStart()
{
    m_Store = DominoStore::Instance();
    m_Store->RegisterObserver(this);
}

void AdversaryManager::OnQuit()
{
    // A quit can come before the first deal or after the match has closed, when no seat is left to
    // tell.
    if (m_Adversary) {
        m_Adversary->OnMainPlayerResign();
    }
}

void AdversaryManager::OnDestroy()
{
    m_Adversary.reset();
}

void AdversaryManager::Refresh(const FluxEvent& event)
{
    if (event.Is<GameInitEvent>()) {
        SeatAdversary();
        return;
    }
    if (!m_Adversary) {
        return;
    }
    // Comes before the event is handled, so that a seat still thinking cannot answer a turn that
    // is no longer its own.
    if (!m_Store->AwaitsAction(Player2)) {
        m_Adversary->CancelTurn();
    }
    if (event.Is<GameOnStartTurn, GameAdvEndDraw>()) {
        UpdateState();
    } else if (event.Is<GameTurnOvertime, GameAdvReadyOvertime, GameOnLocalTimeout, OnGameClosedEvent>()) {
        HandleInterruption(event);
    } else {
        ForwardLocalAction(event);
    }
}

// The order of the tests matters: a remote opponent wins over the tutorial, and the tutorial over
// either computer.
std::unique_ptr<BaseAdversary> AdversaryManager::MakeSeat()
{
    if (m_Store->AdvType() == EAdvType::Remote) {
        return PerRun<RemoteSeats>().Make(IfAlive(this, &AdversaryManager::OnRemoteExited));
    }
    if (m_Store->IsTutorial()) {
        return std::make_unique<TutAdversary>(m_Store);
    }
    if (m_Store->AdvType() == EAdvType::Faker) {
        return std::make_unique<Megatron>(MannerFor(*m_Store));
    }
    return std::make_unique<OptimusPrime>(MannerFor(*m_Store));
}

void AdversaryManager::SeatAdversary()
{
    // The old seat goes first, so that it cannot undo what the new one does to a link that they share.
    m_Adversary.reset();
    m_Adversary = MakeSeat();
    m_Adversary->Initialize(m_Store->SharedBoard());
    m_Adversary->SetReady();
    // A round may open, or be restored, with the seat already due to act, so the turn is not left
    // to a later `GameOnStartTurn`.
    UpdateState();
}

void AdversaryManager::UpdateState()
{
    if (m_Store->AwaitsAction(Player2)) {
        // `StartTurn` cancels any thinking under way and begins afresh, so each call here restarts
        // the seat's turn.
        m_Adversary->StartTurn();
    }
}

void AdversaryManager::ForwardLocalAction(const FluxEvent& event)
{
    // Draws and passes name no player, so the board's turn tells whose they are. Without this test
    // the seat would hear of its own.
    const bool localTurn = m_Store->Board().IsTurnOf(Player1);
    if (const auto* move = event.As<GameOnBeginMove>(); move && move->PlayerType == Player1) {
        m_Adversary->OnMainPlayerMove(move->Bone, move->BoneEnding);
    } else if (const auto* draw = event.As<GameBeginDraw>(); draw && localTurn) {
        m_Adversary->OnMainPlayerDraw(draw->Bone.ID());
    } else if (event.Is<GameSkipMove>() && localTurn) {
        m_Adversary->OnMainPlayerSkip();
    } else if (event.Is<GameResigned>()) {
        m_Adversary->OnMainPlayerResign();
    } else if (event.Is<GameCanRematch>()) {
        m_Adversary->OnMainPlayerCanRematch();
    } else if (event.Is<GameLocalRematchRequest>()) {
        m_Adversary->OnMainPlayerRequestRematch();
    } else if (const auto* answer = event.As<GameLocalRematchAnswer>()) {
        m_Adversary->OnMainPlayerAnswerRematch(answer->Accepted);
    } else if (const auto* chat = event.As<GameOnSendChatMsg>()) {
        m_Adversary->OnMainPlayerSendChatMessage(chat->ChatMessage);
    } else if (const auto* projectile = event.As<GameOnMainPlayerThrowProjectile>()) {
        m_Adversary->OnMainPlayerThrowProjectile(projectile->Type);
    }
}

void AdversaryManager::HandleInterruption(const FluxEvent& event)
{
    if (const auto* overtime = event.As<GameTurnOvertime>()) {
        if (!m_Store->Board().IsTurnOf(Player2)) {
            // The other device waits for word of the local player's own time-out, which only this one settles.
            if (overtime->Tier2 && !m_Store->GameActive()) {
                m_Adversary->OnMainPlayerResign();
            }
            return;
        }
        if (overtime->Tier2) {
            OnAdvTimeout();
        } else {
            // The request stays open after the first tier, so the seat can still answer it.
            m_Adversary->QuickPlay();
        }
    } else if (event.Is<GameAdvReadyOvertime>()) {
        Log::Info("[ADVManager] Adversary failed to set ready");
        OnAdvTimeout();
    } else if (event.Is<GameOnLocalTimeout>()) {
        // Told before `Close`, which may let go of the link that carries the news to a peer.
        m_Adversary->OnMainPlayerResign();
        m_Adversary->Close();
    } else {
        m_Adversary->Close();
        m_Adversary.reset();
    }
}

void AdversaryManager::OnAdvTimeout()
{
    // Closed first, because the assignment below builds the new seat while the old one still
    // exists. If no substitute is due, the closed seat stays in place.
    m_Adversary->CloseForTimeOut();
    if (m_Store->MatchType() != MatchType::RemoteRandom || m_Store->AdvType() != EAdvType::Remote ||
        !InternetChecker::HasInternet()) {
        return;
    }
    // Seated even when the time-out has ended the match, so that a rematch can be offered.
    m_Adversary = std::make_unique<Megatron>(MannerFor(*m_Store));
    m_Adversary->Initialize(m_Store->SharedBoard());
    Dispatcher::QueueEvent(GameOnAdvBecameFaker{});
    // Opens the request before `QuickPlay`, since `Answer` dispatches nothing unless one is open.
    UpdateState();
    if (m_Store->AdversaryReady()) {
        m_Adversary->QuickPlay();
    } else {
        // The time ran out before the old seat was ready, so the new one must still report itself
        // before play can begin.
        m_Adversary->SetReady();
    }
}

void AdversaryManager::OnRemoteExited()
{
    const bool stranger = m_Store->MatchType() == MatchType::RemoteRandom;
    // The win hangs on the OK button: the match is not ended until the player has confirmed the
    // message.
    Dispatcher::QueueEvent(ShowMessageBoxEvent{
        .MessageText = stranger ? LocalizationKeyEnum::ADVERSARY_LEFT_GAME : LocalizationKeyEnum::FRIEND_RESIGNED,
        .OkAction = [] { Dispatcher::QueueEvent(GameForceEndGame{.Win = true}); }});
}

PIPSTONE_COMPONENT(AdversaryManager);

} // namespace Pipstone
