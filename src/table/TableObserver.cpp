/*
 * Filters the events of both stores for a part of the table and stops its running tasks at a new
 * deal or the end of a match.
 */
#include "table/TableObserver.h"

#include "shell/store/GlobalStore.h"

namespace Pipstone {

void TableObserver::OnCreate()
{
    m_Store = DominoStore::Instance();
    m_Store->RegisterObserver(this);
    GlobalStore::Instance().RegisterObserver(this);
}

void TableObserver::Refresh(const FluxEvent& fluxEvent)
{
    const bool newDeal = fluxEvent.Is<GameInitEvent>();
    m_Dealt |= newDeal;
    if (!m_Dealt || !m_Store) {
        return;
    }
    // The exchange records the new state each time, so the end is noticed once, on the first event
    // after the match stops being active.
    const bool justEnded = std::exchange(m_WasActive, m_Store->GameActive()) && !m_Store->GameActive();
    // Cancelling comes before OnEvent, so tasks that OnEvent starts for this same event survive.
    if (newDeal || justEnded) {
        CancelTasks();
        OnInterrupted();
    }
    OnEvent(fluxEvent);
}

} // namespace Pipstone
