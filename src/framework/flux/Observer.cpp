/*
 * Keeps a store's list of observers steady while emissions walk it, even when `Refresh` calls back
 * into the store. Leaving only blanks an entry and joining appends one, so an index means the same
 * observer throughout. The blanks are erased on a later registration outside any emission.
 */
#include "framework/flux/Observer.h"

#include <algorithm>

namespace Pipstone {

void ObservableStore::RegisterObserver(IObserver* observer)
{
    const Ref<IObserver> entry = observer;
    if (!entry || std::ranges::find(m_ObserverList, entry) != m_ObserverList.end()) {
        return;
    }
    // Erasing shifts the entries behind a gap, which would make a running emission skip some of
    // them.
    if (m_EmissionDepth == 0) {
        std::erase(m_ObserverList, Ref<IObserver>());
    }
    m_ObserverList.push_back(entry);
    observer->Refresh({});
}

void ObservableStore::UnregisterObserver(const IObserver* observer)
{
    for (Ref<IObserver>& entry : m_ObserverList) {
        if (entry.Get() == observer) {
            entry = nullptr;
        }
    }
}

void ObservableStore::ClearObservers()
{
    std::ranges::fill(m_ObserverList, Ref<IObserver>());
}

void ObservableStore::EmitChanges(const FluxEvent& refreshEvent)
{
    const std::size_t present = m_ObserverList.size();
    ++m_EmissionDepth;
    try {
        // Walks by index because a registration may reallocate the vector. If a third observer
        // joins two during the walk, `Hear` reads the size again and reaches it, while `Wait`
        // stops after two.
        for (std::size_t index = 0; index < (m_Latecomers == Latecomers::Hear ? m_ObserverList.size() : present);
             ++index) {
            if (IObserver* observer = m_ObserverList[index].Get()) {
                observer->Refresh(refreshEvent);
            }
        }
    } catch (...) {
        // Without this, one exception would leave the depth above 0 and the gaps would never be
        // erased.
        --m_EmissionDepth;
        throw;
    }
    --m_EmissionDepth;
}

} // namespace Pipstone
