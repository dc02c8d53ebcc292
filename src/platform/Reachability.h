#pragma once

#include "base/Signal.h"

namespace Pipstone {

/// Whether the device has a network. It says nothing about our server, which may be down all the same.
class Reachability {
public:
    static bool IsOnline();

    /// From now on the device's own network is ignored, and this is the answer.
    static void Force(bool isOnline);

    /// Raised with the new answer whenever it changes.
    static Signal<bool>& Changed();
};

} // namespace Pipstone
