#include "profile/rewards/OwedRewards.h"

#include "base/Numbers.h"
#include "config/Hawk.h"
#include "profile/Player.h"

#include <algorithm>

namespace Pipstone {
namespace {

void Promise(int& owed, int amount)
{
    if (amount > 0) {
        owed = SaturatingAdd(std::max(0, owed), amount);
        Hawk::Save();
    }
}

/// Paid before it is forgotten: a kill between the two saves pays twice rather than not at all.
template <class Credit>
void Pay(int& owed, int amount, Credit credit)
{
    credit(amount);
    owed = std::max(0, std::max(0, owed) - std::max(0, amount));
    Hawk::Save();
}

} // namespace

void OwedRewards::PromiseCoins(int coins)
{
    Promise(Hawk::UnpaidRewardCoins(), coins);
}

void OwedRewards::PromiseRevealUses(int uses)
{
    Promise(Hawk::UnpaidRevealUses(), uses);
}

void OwedRewards::PayCoins(int coins)
{
    Pay(Hawk::UnpaidRewardCoins(), coins, [](int amount) { Player::AddCoins(amount); });
}

void OwedRewards::PayRevealUses(int uses)
{
    Pay(Hawk::UnpaidRevealUses(), uses, &Player::AddRevealUses);
}

void OwedRewards::PayAll()
{
    if (const int coins = Hawk::UnpaidRewardCoins(); coins > 0) {
        PayCoins(coins);
    }
    if (const int uses = Hawk::UnpaidRevealUses(); uses > 0) {
        PayRevealUses(uses);
    }
}

bool OwedRewards::PromiseGift(const std::string& id, int coins)
{
    std::vector<std::string>& unconfirmed = Hawk::UnconfirmedGifts();
    if (std::ranges::count(unconfirmed, id) > 0) {
        return false;
    }
    unconfirmed.push_back(id);
    // One save holds both: a kill between two would pay the gift twice, or not at all.
    if (coins > 0) {
        Promise(Hawk::UnpaidRewardCoins(), coins);
    } else {
        Hawk::Save();
    }
    return true;
}

} // namespace Pipstone
