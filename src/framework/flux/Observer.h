#pragma once

#include "engine/Component.h"
#include "framework/flux/Dispatcher.h"

#include <vector>

namespace Pipstone {

/// Follows a store, until it unregisters or is destroyed.
class IObserver : public virtual Referable {
public:
    /// Called with no event on registering, and then with whatever the store emits.
    virtual void Refresh(const FluxEvent& fluxEvent) = 0;
};

class BaseMonoObserver : public Component, public IObserver {};

/// The observers of a store, told in the order they registered. One that leaves during an emission is not called
/// afterwards, and no other is skipped or called twice.
class ObservableStore : public IStore {
public:
    void RegisterObserver(IObserver* observer);
    void UnregisterObserver(const IObserver* observer);
    void ClearObservers();
    void EmitChanges(const FluxEvent& refreshEvent = {});

protected:
    /// Whether an observer that registers during an emission hears that emission too.
    enum class Latecomers { Wait, Hear };

    explicit ObservableStore(Latecomers latecomers) : m_Latecomers(latecomers) {}

private:
    Latecomers m_Latecomers;
    /// Those that left stay as gaps while an emission walks the list.
    std::vector<Ref<IObserver>> m_ObserverList;
    int m_EmissionDepth = 0;
};

} // namespace Pipstone
