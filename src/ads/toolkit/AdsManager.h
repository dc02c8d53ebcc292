#pragma once

#include "ads/toolkit/AdScheduler.h"

namespace Pipstone {

/// A paid impression, with its format and the player's new lifetime value in micros.
struct UserLVTChangedData : UserLVTPaidEventData {
    std::int64_t LVT = 0;
    AdFormat source{};
};

/// The facade of the ads toolkit: one banner, one interstitial, one rewarded and one app-open ad, kept loaded for the
/// whole run. The game decides when to show them. Listeners may be added at any time, and until `IsInitialized` nothing
/// is shown. Consent is `ConsentGate`'s.
class AdsManager {
public:
    /// Returns at once. Settles consent, sets the price floors up and then starts the scheduler.
    static void Initialize(std::unique_ptr<IAdManagerDataProvider> dataProvider, int consentCheckInterval,
                           AdSwitches canUpdate);
    static bool IsInitialized();
    static Signal<>& OnInitialize();

    /// The formats that the scheduler looks after. The game may change them.
    static AdSwitches& CanUpdate();
    /// Stops the scheduler, and clears the full-screen formats.
    static void PauseUpdate();
    static void ResumeUpdate();
    /// Hides the banner and clears the interstitial and the app-open ad, which the scheduler may then load again.
    static void StopAds();
    /// Makes the next pass renew these formats, whatever their delays.
    static void ForceUpdate(AdSwitches formats);

    static void RequestBanner(const BannerRequestInfo& requestInfo);
    static void HideBanner();
    /// Whether the banner is wanted.
    static bool ShowBanner();

    /// A banner that the scheduler does not look after, in place of the one that it does.
    static void ShowCustomBanner(std::string id, Vec2 size, Vec2 corner);
    static void HideCustomBanner();
    static void SetCustomBannerPosition(Vec2 corner);

    static bool HasInterstitial() { return Interstitial::State() == InterstitialState::Ready; }
    static void ShowInterstitial();

    static bool HasRewarded() { return Rewarded::State() == RewardedState::Ready; }
    /// `onCancel` is for an ad that is closed early. Neither is called for one that fails to show.
    static void ShowRewarded(std::function<void()> onReward, std::function<void()> onCancel);

    static bool HasAppOpenAd() { return AppOpenAdvert::State() == AppOpenAdState::Ready; }
    static void ShowAppOpenAd();

    /// What the player's impressions have paid since the installation, in micros; 0 until `IsInitialized`.
    static std::int64_t GetUserLVT();
    static Signal<const UserLVTChangedData&>& OnUserLVTChanged();
};

/// The one ad of a format.
AdSlot& SlotOf(AdFormat format);

} // namespace Pipstone
