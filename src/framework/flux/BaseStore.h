#pragma once

#include "base/PerRun.h"
#include "framework/flux/Observer.h"

namespace Pipstone {

/// A store that is made, registered and initialised on first use, and lasts for the run.
template <class T>
class BaseStore : public ObservableStore {
public:
    static T& Instance()
    {
        std::unique_ptr<T>& instance = PerRun<Holder>().Instance;
        if (!instance) {
            instance = std::make_unique<T>();
            Dispatcher::RegisterStore(instance.get());
            static_cast<BaseStore&>(*instance).Initialize();
        }
        return *instance;
    }

    static bool HasInstance() { return PerRun<Holder>().Instance != nullptr; }

protected:
    BaseStore() : ObservableStore(Latecomers::Wait)
    {
        if (HasInstance()) {
            throw std::logic_error("An instance of this store already exists. You can't create another.");
        }
    }

    virtual void Initialize() {}

private:
    struct Holder {
        std::unique_ptr<T> Instance;
    };
};

} // namespace Pipstone
