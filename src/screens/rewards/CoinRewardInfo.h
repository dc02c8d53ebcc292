#pragma once

#include "profile/rewards/OwedRewards.h"

#include <optional>

namespace Pipstone {

enum class RewardSourceType { None = 0, Ad = 2, Push = 3, Daily = 4 };

/// The payload of the coin-reward screen.
struct CoinRewardInfo {
    int Coins = 0;
    RewardSourceType Source = RewardSourceType::None;
    /// Collects without asking, and offers no bonus.
    bool AutoCollect = false;
    /// The coins are owed in the save already, to this account, and the screen only pays them.
    std::optional<OwedRewards::Payee> OwedTo;
};

} // namespace Pipstone
