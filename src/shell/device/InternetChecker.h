#pragma once

namespace Pipstone {

/// Tells the game whether the device has a network.
class InternetChecker {
public:
    /// From now on every change is dispatched as an `OnNetStatusChangedEvent`.
    static void Initialize();

    static bool HasInternet();
};

} // namespace Pipstone
