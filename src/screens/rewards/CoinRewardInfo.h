#pragma once

namespace Pipstone {

enum class RewardSourceType { None = 0, Ad = 2, Push = 3, Daily = 4 };

/// The payload of the coin-reward screen.
struct CoinRewardInfo {
    int Coins = 0;
    RewardSourceType Source = RewardSourceType::None;
    /// Collects without asking, and offers no bonus.
    bool AutoCollect = false;
    /// The coins are owed in the save already, and the screen only pays them.
    bool IsOwed = false;
};

} // namespace Pipstone
