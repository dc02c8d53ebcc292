#pragma once

#include "base/Ref.h"
#include "base/Signal.h"
#include "framework/flux/FluxEvent.h"

namespace Pipstone {

/// Holds some of the game's state and changes it when events arrive.
class IStore : public virtual Referable {
public:
    virtual int StoreID() const = 0;
    virtual void OnDispatch(const FluxEvent& action) = 0;
};

/// Hands every event to every store, the most recently registered first. Main thread only.
class Dispatcher {
public:
    /// Throws when a store with the same identifier is registered.
    static void RegisterStore(IStore* store);
    static void UnregisterStore(const IStore* store);
    static bool IsStoreRegistered(int id);

    /// Delivers now. A store's exception ends the delivery and reaches the caller.
    static void Dispatch(const FluxEvent& action);

    /// Delivers on a later frame, behind the events already queued: one event a frame.
    static void QueueEvent(FluxEvent fluxEvent);

    static Signal<int, bool>& OnStoreStateChanged();
    static Signal<IStore&>& OnStoreRegistered();
    static Signal<int>& OnStoreUnRegistered();
};

} // namespace Pipstone
