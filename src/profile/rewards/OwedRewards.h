#pragma once

#include <string>

namespace Pipstone {

/// Prizes that the game has shown and not yet paid: the coins of a reward screen, and what the wheel has won. They are
/// kept in the save from the moment they show, so that a game killed before they reach the balance, while the screen
/// is open or the prize flies to its counter, pays them at its next start.
class OwedRewards {
public:
    /// Adds a promise, and saves it.
    static void PromiseCoins(int coins);
    static void PromiseRevealUses(int uses);
    /// Pays what was promised, and forgets it.
    static void PayCoins(int coins);
    static void PayRevealUses(int uses);
    /// Pays whatever an earlier run left unpaid.
    static void PayAll();

    /// Owes a gift that the server hands out until it is told that the game has it, and notes its identifier for that,
    /// in the same save. False, and nothing owed, when the identifier is noted already.
    static bool PromiseGift(const std::string& id, int coins);
};

} // namespace Pipstone
