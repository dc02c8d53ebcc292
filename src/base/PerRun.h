#pragma once

#include <functional>

namespace Pipstone {

/// Registers an action for `EndRun`.
void AtEndOfRun(std::function<void()> action);

/// Destroys everything made by `PerRun`, newest first. Afterwards the game can start afresh in the same process.
void EndRun();

/// The one `T` of this run of the game, made on first use. Static facades keep their state here and never in static
/// variables, so that it ends before the engine does and a test can restart the game. Main thread only.
template <class T>
T& PerRun()
{
    static T* instance = nullptr;
    if (!instance) {
        instance = new T();
        AtEndOfRun([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

} // namespace Pipstone
