#pragma once

#include "profile/PlayerData.h"

#include <cstddef>

namespace Pipstone {

/// Prizes that the game has shown and not yet paid: the coins of a reward screen or a rewarded ad, and what the wheel
/// has won. They are kept in the save from the moment they show, so that a game killed before they reach the balance,
/// while the screen is open or the prize flies to its counter, pays them at its next start.
class OwedRewards {
public:
    /// Whose copy the profile was when a prize was promised, or its screen opened. The prize is paid into that copy
    /// alone: while the profile is another's, it stays owed to its own account, and is paid when that is back.
    using Payee = ProfileCopy;

    /// Adds a promise, and saves it.
    static Payee PromiseCoins(int coins);
    static Payee PromiseRevealUses(int uses);
    /// Owes the coins for the oldest invitation rewards in place of those rewards, in one save.
    static Payee PromiseInvitationRewards(std::size_t rewards, int coins);
    /// For a prize that was owed already.
    static Payee PayeeNow();
    /// Pays what was promised and forgets it, both in the same save. What is owed to the account of the profile bounds
    /// it.
    static void PayCoins(int coins, const Payee& payee);
    static void PayRevealUses(int uses, const Payee& payee);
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
