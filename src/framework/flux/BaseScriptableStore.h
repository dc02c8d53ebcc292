#pragma once

#include "base/PerRun.h"
#include "framework/flux/Observer.h"

namespace Pipstone {

/// A store that is there for the whole run, but hears events only once start-up has called `Initialize`.
template <class T>
class BaseScriptableStore : public ObservableStore {
public:
    static Ref<T> Instance() { return &PerRun<T>(); }
    /// Whether it has been initialised.
    static bool InstanceExists() { return Dispatcher::IsStoreRegistered(Instance()->StoreID()); }

    virtual void Initialize() { Dispatcher::RegisterStore(this); }

protected:
    BaseScriptableStore() : ObservableStore(Latecomers::Hear) {}
};

} // namespace Pipstone
