#pragma once

#include "base/Ref.h"
#include "base/Task.h"
#include "framework/flux/FluxEvent.h"
#include "match/events/ChatTypes.h"
#include "match/rules/Board.h"

namespace Pipstone {

/// The seat of `Player2`, for one round. It is told what the local player does, and answers only by dispatching game
/// events. Such an event can start a rematch, which destroys the seat, so touch no member after dispatching one.
class BaseAdversary : public virtual Referable {
public:
    virtual void Initialize(std::shared_ptr<const Board> board) { m_Board = std::move(board); }
    /// The round is dealt. The seat answers with `GameAdvInformReady`.
    virtual void SetReady() = 0;

    /// Asks for one move, draw or pass. After a draw the seat is asked again.
    void StartTurn();
    /// Withdraws the request, and stops the seat's thinking.
    void CancelTurn();
    /// The turn time is up. A seat that can, answers at once.
    virtual void QuickPlay() {}

    virtual void OnMainPlayerMove(Bone /*bone*/, const std::optional<BoneEnding>& /*boneEnding*/) {}
    virtual void OnMainPlayerDraw(int /*boneID*/) {}
    virtual void OnMainPlayerSkip() {}
    virtual void OnMainPlayerRequestRematch() {}
    virtual void OnMainPlayerAnswerRematch(bool /*accepted*/) {}
    virtual void OnMainPlayerSendChatMessage(ChatMessageType /*chatMessage*/) {}
    virtual void OnMainPlayerCanRematch() {}
    virtual void OnMainPlayerThrowProjectile(ProjectileType /*projectileType*/) {}

    /// The local player leaves the match or quits. The seat may be destroyed right afterwards.
    virtual void OnMainPlayerResign() {}
    /// Nothing more is expected of the seat, so it can let go of its link.
    virtual void Close() {}
    /// The opponent's time has run out here, so that nothing more is expected of the seat. A device that was only cut
    /// off hears that its player has lost.
    virtual void CloseForTimeOut() { Close(); }

protected:
    /// Thinks, and then calls `Answer`. A seat that waits for a peer has nothing to do.
    virtual Task<> UpdateState() { co_return; }

    /// Dispatches the seat's choice, unless the turn has been answered or withdrawn.
    void Answer(const FluxEvent& choice);
    /// Dispatches the event after a pause, unless the seat is gone by then.
    void DispatchAfter(Seconds pause, FluxEvent event);

    const Board& GetBoard() const { return *m_Board; }

private:
    std::shared_ptr<const Board> m_Board;
    bool m_AnswerDue = false;
    TaskHandle m_Turn;
    TaskScope m_Tasks;
};

} // namespace Pipstone
