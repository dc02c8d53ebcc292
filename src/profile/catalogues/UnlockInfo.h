#pragma once

namespace Pipstone {

enum class UnlockType { Portrait = 0, Background = 1, Bones = 2, HomeBackground = 3 };

/// The purchase of one collectable.
struct UnlockInfo {
    Pipstone::UnlockType UnlockType{};
    /// The item's identifier.
    int Index = 0;
    int Coins = 0;
};

} // namespace Pipstone
