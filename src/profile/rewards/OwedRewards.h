#pragma once

#include <cstddef>

namespace Pipstone {

struct PlayerData;

/// Prizes that the game has shown and not yet paid: the coins of a reward screen or a rewarded ad, and what the wheel
/// has won. They are kept in the save from the moment they show, so that a game killed before they reach the balance,
/// while the screen is open or the prize flies to its counter, pays them at its next start.
class OwedRewards {
public:
    /// Adds a promise, and saves it.
    static void PromiseCoins(int coins);
    static void PromiseRevealUses(int uses);
    /// Owes the coins for the oldest invitation rewards in place of those rewards, in one save.
    static void PromiseInvitationRewards(std::size_t rewards, int coins);
    /// Pays what was promised and forgets it, both in the same save. What is owed to the account of the profile bounds
    /// it.
    static void PayCoins(int coins);
    static void PayRevealUses(int uses);
    /// Pays whatever an earlier run left unpaid.
    static void PayAll();

    /// Owes coins without saving, for a caller that saves them together with what they came with.
    static void OweCoins(int coins);

private:
    /// The promises live in the profile, beside the balances that they go to, so that a kill can never come between
    /// paying one and forgetting it.
    static PlayerData& Profile();
};

} // namespace Pipstone
