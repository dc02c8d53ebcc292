#include "profile/rewards/OwedRewards.h"

#include "base/Numbers.h"
#include "config/Hawk.h"
#include "profile/Player.h"

#include <algorithm>
#include <vector>

namespace Pipstone {
namespace {

UnpaidPrizes& UnpaidIn(PlayerData& profile)
{
    if (!profile.Unpaid) {
        // Older games kept the promises in the settings file. The profile takes them over before that file forgets
        // them, so that a kill in between leaves a copy that is never read again rather than one that pays twice.
        profile.Unpaid = UnpaidPrizes{.Coins = std::max(0, std::exchange(Hawk::UnpaidRewardCoins(), 0)),
                                      .RevealUses = std::max(0, std::exchange(Hawk::UnpaidRevealUses(), 0))};
        profile.Save();
        Hawk::Save();
    }
    return *profile.Unpaid;
}

/// Does not save.
void Owe(PlayerData& profile, int UnpaidPrizes::* kind, int amount)
{
    int& owed = UnpaidIn(profile).*kind;
    owed = SaturatingAdd(std::max(0, owed), std::max(0, amount));
}

OwedRewards::Payee Promise(PlayerData& profile, int UnpaidPrizes::* kind, int amount)
{
    if (amount > 0) {
        Owe(profile, kind, amount);
        profile.Save();
    }
    return profile.WhoseCopy();
}

template <class Credit>
void Pay(PlayerData& profile, const OwedRewards::Payee& payee, int UnpaidPrizes::* kind, int amount, Credit credit)
{
    // A promise made to an account that has signed out meanwhile is held for it, and paid when it is back.
    if (!profile.IsCopyOf(payee)) {
        return;
    }
    int& owed = UnpaidIn(profile).*kind;
    const int paid = std::min(std::max(0, owed), std::max(0, amount));
    if (paid == 0) {
        return;
    }
    // Forgotten and credited before the profile, which holds both, is saved. A save that the credit makes of its own
    // carries both as well.
    owed -= paid;
    credit(paid);
    profile.Save();
}

} // namespace

PlayerData& OwedRewards::Profile()
{
    return Player::Data();
}

OwedRewards::Payee OwedRewards::PromiseCoins(int coins)
{
    return Promise(Profile(), &UnpaidPrizes::Coins, coins);
}

OwedRewards::Payee OwedRewards::PromiseRevealUses(int uses)
{
    return Promise(Profile(), &UnpaidPrizes::RevealUses, uses);
}

OwedRewards::Payee OwedRewards::PayeeNow()
{
    return Profile().WhoseCopy();
}

OwedRewards::Payee OwedRewards::PromiseInvitationRewards(std::size_t rewards, int coins)
{
    PlayerData& profile = Profile();
    std::vector<UserRewardItem>& pending = profile.PendingRewards;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(std::min(rewards, pending.size())));
    // A kill after this save pays the coins at the next start, and offers the rewards no more.
    Owe(profile, &UnpaidPrizes::Coins, coins);
    profile.Save();
    return profile.WhoseCopy();
}

void OwedRewards::PayCoins(int coins, const Payee& payee)
{
    Pay(Profile(), payee, &UnpaidPrizes::Coins, coins, [](int amount) { Player::AddCoins(amount); });
}

void OwedRewards::PayRevealUses(int uses, const Payee& payee)
{
    Pay(Profile(), payee, &UnpaidPrizes::RevealUses, uses, &Player::AddRevealUses);
}

void OwedRewards::PayAll()
{
    const UnpaidPrizes unpaid = UnpaidIn(Profile());
    if (unpaid.Coins > 0) {
        PayCoins(unpaid.Coins, PayeeNow());
    }
    if (unpaid.RevealUses > 0) {
        PayRevealUses(unpaid.RevealUses, PayeeNow());
    }
}

void OwedRewards::OweCoins(int coins)
{
    Owe(Profile(), &UnpaidPrizes::Coins, coins);
}

} // namespace Pipstone
