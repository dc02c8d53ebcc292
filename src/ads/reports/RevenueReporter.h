#pragma once

#include "framework/essentials/PersistentDataHelper.h"

namespace Pipstone {

/// The ads shown since the installation, and what they paid in micros.
struct RevenueData : PersistentDataHelper<RevenueData> {
    std::int64_t RewardedAds = 0;
    std::int64_t IntAds = 0;
    /// A banner that refreshes itself counts once.
    std::int64_t BannerAds = 0;
    std::int64_t AppOpenAds = 0;
    std::int64_t RewardedRevenue = 0;
    std::int64_t IntRevenue = 0;
    std::int64_t BannerRevenue = 0;
    std::int64_t AppOpenRevenue = 0;

    void Describe(JsonArchive& json);
};

/// Keeps the totals that the score log carries, and saves them after every change.
class RevenueReporter {
public:
    static void Initialize();
    /// All 0 before `Initialize`.
    static const RevenueData& Totals();
};

} // namespace Pipstone
