/*
 * Passes the events of a match against a `Faker` opponent to the `ChatProfile`, which decides on
 * any reaction. Each deal goes through `Initialize`, which resets the counts and the profile or
 * ends the observing. Draws are counted singly and reported together once that player moves.
 */
#include "match/opponents/ChatBot.h"

#include "base/PerRun.h"
#include "config/Hawk.h"
#include "match/opponents/ChatProfile.h"
#include "match/store/DominoStore.h"

namespace Pipstone {

using enum BoardPlayerType;

void ChatBot::OnStart()
{
    m_Store = DominoStore::Instance();
    m_Store->RegisterObserver(this);
}

void ChatBot::OnDestroy()
{
    if (m_Chatting) {
        // The profile belongs to the run, so a delayed reaction could otherwise still be sent
        // after this component is gone.
        PerRun<ChatProfile>().CancelReaction();
    }
}

void ChatBot::Refresh(const FluxEvent& event)
{
    if (event.Is<GameInitEvent>()) {
        Initialize();
    } else if (m_Chatting) {
        Follow(event);
    }
}

void ChatBot::Initialize()
{
    m_Chatting = m_Store->AdvType() == EAdvType::Faker;
    if (!m_Chatting) {
        // For good: a computer that takes a person's seat later does not start chatting.
        m_Store->UnregisterObserver(this);
        return;
    }
    m_P1DrawCount = 0;
    m_P2DrawCount = 0;
    PerRun<ChatProfile>().Initialize(m_Store->Board(), m_Store->RoundScore().Round);
}

void ChatBot::Follow(const FluxEvent& event)
{
    ChatProfile& profile = PerRun<ChatProfile>();
    const Board& board = m_Store->Board();
    if (const auto* projectile = event.As<GameOnMainPlayerThrowProjectile>()) {
        profile.OnMainPlayerProjectile(projectile->Type);
    } else if (Hawk::ChatDisabled()) {
        // With chat off, draws are not counted either. A throw has been reported above, but
        // `CanReact` holds back the reply.
        return;
    } else if (event.Is<GameOnFinishedMove>()) {
        profile.OnPlayerMoved(board, board.CurrentPlayer().PlayerType());
    } else if (const auto* chat = event.As<GameOnSendChatMsg>()) {
        profile.OnChatMsgReceived(chat->ChatMessage);
    } else if (event.Is<GameAdvInformSkip>()) {
        profile.OnPlayerSkippedTurn(Player2);
    } else if (event.Is<GameSkipMove>() && board.IsTurnOf(Player1)) {
        // The second player's pass is taken from `GameAdvInformSkip`, so this one counts on the
        // first player's turn only.
        profile.OnPlayerSkippedTurn(Player1);
    } else if (const auto* fives = event.As<GameOnFivesScored>()) {
        profile.OnPlayerFivesScored(fives->PlayerType, fives->Score);
    } else if (const auto* draw = event.As<GameEndDraw>()) {
        ++DrawCountOf(draw->PlayerType);
    } else if (const auto* move = event.As<GameOnBeginMove>(); move && move->PlayerType == Player1) {
        ReportDraws(Player1);
    } else if (event.Is<GameAdvInformMove>()) {
        ReportDraws(Player2);
    }
}

void ChatBot::ReportDraws(BoardPlayerType player)
{
    // Reads and clears in one step: three draws and a move report 3 once, and the next move starts
    // from 0. A pass clears nothing, so earlier draws carry over to the next move.
    if (const int count = std::exchange(DrawCountOf(player), 0); count > 0) {
        PerRun<ChatProfile>().OnPlayerDraw(player, count);
    }
}

PIPSTONE_COMPONENT(ChatBot);

} // namespace Pipstone
