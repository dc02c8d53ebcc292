#pragma once

#include "platform/Attribution.h"

#include <cstdint>

namespace Pipstone {

/// Passes on where the player came from, and tells attribution what they have played and earned us. The events and
/// their tokens are in assets/data/attribution.json; one without a token is skipped.
class AdjustManager {
public:
    /// The listener gets both texts trimmed.
    static void Initialize(Attribution::Listener attributionChangedEvent);

    /// Call it once the profile has counted the game.
    static void OnGameEnded();
    static void LogRevenue(std::int64_t micros, const std::string& currencyCode, const std::string& revenueSource);
    static void LogEvent(const std::string& event);
    static void LogRevenueEvent(const std::string& event, double amount, const std::string& currency);
};

} // namespace Pipstone
