#include "profile/rewards/OwedCoins.h"

#include "base/Numbers.h"
#include "config/Hawk.h"
#include "profile/Player.h"

#include <algorithm>

namespace Pipstone {

int OwedCoins::Owed()
{
    return std::max(0, Hawk::UnpaidRewardCoins());
}

void OwedCoins::Promise(int coins)
{
    if (coins <= 0) {
        return;
    }
    Hawk::UnpaidRewardCoins() = SaturatingAdd(Owed(), coins);
    Hawk::Save();
}

void OwedCoins::Pay(int coins)
{
    // Paid before it is forgotten: a kill between the two saves pays twice rather than not at all.
    Player::AddCoins(coins);
    Hawk::UnpaidRewardCoins() = std::max(0, Owed() - std::max(0, coins));
    Hawk::Save();
}

void OwedCoins::PayAll()
{
    if (const int coins = Owed(); coins > 0) {
        Pay(coins);
    }
}

} // namespace Pipstone
