#pragma once

#include <functional>

namespace Pipstone {

/// What the coins were wanted for: the stake of a match, or a collectable.
enum class ENoCoinsTypeScreen { Play, Item };

/// The payload of the no-coins screen.
struct NoCoinsParams {
    ENoCoinsTypeScreen Type = ENoCoinsTypeScreen::Play;
    /// What the screen's rewarded ad pays.
    int AdCoins = 0;
    /// Runs when the screen has closed, whether or not the player got the coins.
    std::function<void()> OnExit;
};

} // namespace Pipstone
