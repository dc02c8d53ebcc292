#pragma once

namespace Pipstone {

/// Coins that a reward screen has promised and not yet paid. They are kept in the save from the moment they show, so
/// that a game killed while the screen is open, or while its coins fly to the counter, pays them at its next start.
class OwedCoins {
public:
    static int Owed();
    /// Adds a promise, and saves it.
    static void Promise(int coins);
    /// Pays coins that were promised, and forgets them.
    static void Pay(int coins);
    /// Pays whatever an earlier run left unpaid.
    static void PayAll();
};

} // namespace Pipstone
