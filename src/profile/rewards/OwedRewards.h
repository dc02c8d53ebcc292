#pragma once

#include "profile/Player.h"

#include <cstddef>

namespace Pipstone {

/// Prizes that the game has shown and not yet paid: the coins of a reward screen or a rewarded ad, and what the wheel
/// has won. They are kept in the save from the moment they show, so that a game killed before they reach the balance,
/// while the screen is open or the prize flies to its counter, pays them at its next start. Every coin that the game
/// gives goes through here, into the record of the account that it was shown to.
class OwedRewards {
public:
    /// The account that a prize was shown to: the record of what belongs to it, whichever account that turns out to be
    /// once a profile of no account yet is taken over, or after the server has carried it over to another. The prize is
    /// paid into that record: into the balances while the profile is its account's copy, and otherwise it stays owed
    /// to that account, and is paid when its copy is back.
    struct Payee {
        RecordTag Record = 0;
        /// Whose copy the profile was, for a record that has gone meanwhile, as one that held nothing does when
        /// another account's copy arrives.
        ProfileCopy Copy;
    };

    /// The account of the profile now.
    static Payee PayeeNow();
    /// Whether a payment to the payee reaches the balances now, the profile being its account's copy.
    static bool IsPaidNow(const Payee& payee);
    /// What paying these coins to the payee would add to the balance now: what is still owed to it of them, and
    /// nothing while the profile is another account's copy. Coins that were paid when its copy came back are not owed
    /// any more.
    static int Payable(int coins, const Payee& payee);

    /// Adds a promise, and saves it. Without a payee it is made to the account of the profile now.
    static Payee PromiseCoins(int coins);
    static Payee PromiseCoins(int coins, const Payee& payee);
    static Payee PromiseRevealUses(int uses);
    /// Owes the coins for the oldest invitation rewards in place of those rewards, in one save.
    static Payee PromiseInvitationRewards(std::size_t rewards, int coins);
    /// Pays what was promised and forgets it, both in the same save. What is owed to the payee bounds it.
    static void PayCoins(int coins, const Payee& payee);
    static void PayRevealUses(int uses, const Payee& payee);
    /// Pays at once what was never promised, as a screen does whose prize has nothing left to show.
    static void GiveCoins(int coins, const Payee& payee, ForAchievements achievements = ForAchievements::Count);
    /// What a match gives the account that plays it: the experience of its results screen, and its rounds and itself
    /// in the statistics. They go the way that coins do, into the profile while it is that account's copy and owed to
    /// the account otherwise; only then do they count towards the achievements, which are the profile's.
    static void GiveExperience(int experience, const Payee& payee);
    static void CountRound(const RoundEndedEvent& ended, const Payee& payee);
    static void CountMatch(const GameEndedEvent& ended, const Payee& payee);
    /// Pays whatever an earlier run left unpaid, or an account's copy that is back was owed.
    static void PayAll();

    /// Owes coins to the payee without saving, for a caller that saves them together with what they came with.
    static void OweCoins(int coins, const Payee& payee);

private:
    /// The promises live in the profile, beside the balances that they go to, so that a kill can never come between
    /// paying one and forgetting it.
    static PlayerData& Profile();
};

} // namespace Pipstone
