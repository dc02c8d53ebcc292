#pragma once

#include "ads/formats/Banner.h"
#include "ads/formats/FullScreenFormats.h"
#include "ads/toolkit/PriceFloors.h"

namespace Pipstone {

/// A yes or a no for each format.
struct AdSwitches {
    bool Banner = false;
    bool Interstitial = false;
    bool Rewarded = false;
    bool AppOpen = false;
};

/// Requests, retries and renews the ad of each format, by its state and by fixed delays.
class AdScheduler {
public:
    explicit AdScheduler(PriceFloors& floors) : m_Floors(floors) {}

    /// One frame's work. It allocates nothing unless it starts a request.
    void RunPass(const AdSwitches& canUpdate);

    /// Does nothing while the banner has no floors.
    void WantBanner(const BannerRequestInfo& requestInfo);
    void ForgetBanner() { m_ShowBanner = false; }
    bool IsBannerWanted() const { return m_ShowBanner; }
    void UpdateBanners();

    /// A later pass calls one of the two, unless the ad fails to show.
    void ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel);

private:
    /// The walk down one format's floors.
    struct Waterfall {
        AdFormat Format{};
        /// The index of the first request of this run.
        std::optional<int> StartingFloor;
        TaskHandle Walk;
    };

    void UpdateRewardedOutcome();
    template <class Format>
    void UpdateWaterfall(Format& format, Waterfall& waterfall);
    template <class Format>
    Task<> WalkFloors(Format* format, Waterfall* waterfall);
    void RequestBanner();
    static void UpdateAppOpenAd();

    PriceFloors& m_Floors;

    bool m_ShowBanner = false;
    BannerRequestInfo m_BannerRequestInfo;
    std::optional<int> m_BannerStartingFloor;

    Waterfall m_Interstitials{.Format = AdFormat::INTERSTITIAL};
    Waterfall m_Rewardeds{.Format = AdFormat::REWARDED};
    RewardedState m_PrevRewardedState = RewardedState::None;
    std::function<void()> m_OnRewardCallback;
    std::function<void()> m_OnCancelCallback;

    TaskScope m_Tasks;
};

} // namespace Pipstone
