#pragma once

#include "base/PerRun.h"
#include "framework/flux/Observer.h"

namespace Pipstone {

/// A store that is a component, and is registered for as long as its object exists. A second one destroys itself.
template <class T>
class BaseMonoStore : public Component, public ObservableStore {
public:
    /// Empty while there is none.
    static Ref<T> Instance() { return PerRun<Holder>().Instance; }
    static bool InstanceExists() { return static_cast<bool>(Instance()); }

    void Dispose() { Object()->Destroy(); }

protected:
    BaseMonoStore() : ObservableStore(Latecomers::Hear) {}

    virtual bool ShouldDestroyOnLoad() const { return true; }
    virtual void Initialize() { EmitChanges(); }

    void OnCreate() override
    {
        if (InstanceExists()) {
            Dispose();
            return;
        }
        PerRun<Holder>().Instance = static_cast<T*>(this);
        if (!ShouldDestroyOnLoad()) {
            Object()->KeepAcrossScenes();
        }
        Dispatcher::RegisterStore(this);
        m_Registered = true;
        Initialize();
    }

    void OnDestroy() override
    {
        if (m_Registered) {
            Dispatcher::UnregisterStore(this);
        }
    }

private:
    struct Holder {
        Ref<T> Instance;
    };

    bool m_Registered = false;
};

} // namespace Pipstone
