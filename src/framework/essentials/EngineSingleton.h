#pragma once

#include "base/PerRun.h"
#include "engine/Component.h"

namespace Pipstone {

/// A component that exists once. A template may declare it; otherwise the first use makes it. A second one destroys
/// its object.
template <class T>
class EngineSingleton : public Component {
public:
    static Ref<T> Instance() { return Create(); }
    static bool HasInstance() { return static_cast<bool>(Registered()); }

    static Ref<T> Create() { return HasInstance() ? Registered() : SceneObject::Create("")->AddComponent<T>(); }

protected:
    virtual bool PersistOnLoad() const { return true; }
    virtual void Initialize() {}

    void OnCreate() final
    {
        if (HasInstance()) {
            Object()->Destroy();
            return;
        }
        if (PersistOnLoad()) {
            Object()->KeepAcrossScenes();
        }
        Registered() = static_cast<T*>(this);
        Initialize();
    }

private:
    struct Holder {
        Ref<T> Instance;
    };

    static Ref<T>& Registered() { return PerRun<Holder>().Instance; }
};

} // namespace Pipstone
