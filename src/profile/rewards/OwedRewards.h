#pragma once

#include <string>
#include <vector>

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
    /// Pays what was promised and forgets it, both in the same save.
    static void PayCoins(int coins);
    static void PayRevealUses(int uses);
    /// Pays whatever an earlier run left unpaid.
    static void PayAll();

    /// Owes a gift that the server hands out until it is told that the game has it, and notes its identifier for that,
    /// in the same save. False, and nothing owed, when the identifier is noted already.
    static bool PromiseGift(const std::string& id, int coins);
    /// The gifts noted of which the server has not been told.
    static std::vector<std::string> UnconfirmedGifts();
    /// Forgets the notes of gifts that the server has heard of, which it will not hand out again.
    static void ForgetConfirmedGifts(const std::vector<std::string>& confirmed);

private:
    /// The promises live in the profile, beside the balances that they go to, so that a kill can never come between
    /// paying one and forgetting it.
    static PlayerData& Profile();
};

} // namespace Pipstone
