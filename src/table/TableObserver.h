#pragma once

#include "framework/flux/Observer.h"
#include "match/events/GameEvents.h"
#include "match/store/DominoStore.h"

namespace Pipstone {

/// A part of the table. It follows the match store and the application store, and whatever it has under way (flights,
/// pauses, countdowns) is cancelled by a new deal and by the end of the match.
class TableObserver : public BaseMonoObserver {
public:
    void Refresh(const FluxEvent& fluxEvent) final;

protected:
    void OnCreate() override;

    /// Called with every event from this table's first deal on.
    virtual void OnEvent(const FluxEvent& event) = 0;
    /// The tasks have just been cancelled.
    virtual void OnInterrupted() {}

    const Pipstone::Board& Board() const { return m_Store->Board(); }
    bool IsLocalTurn() const { return Board().IsTurnOf(BoardPlayerType::Player1); }

    Ref<DominoStore> m_Store;

private:
    bool m_Dealt = false;
    bool m_WasActive = false;
};

} // namespace Pipstone
