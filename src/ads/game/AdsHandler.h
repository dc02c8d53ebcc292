#pragma once

#include "framework/essentials/EngineSingleton.h"

namespace Pipstone {

/// The game's policy for the ads that the player does not ask for: the app-open ad, the banner and interstitials.
class AdsHandler final : public EngineSingleton<AdsHandler> {
public:
    /// Gives the app-open ad its chance before the main scene loads, and keeps a banner on that scene from then on.
    Task<> Start();

    /// Shows an interstitial if the pacing allows one and one is loaded, and ends when it has gone.
    static Task<> OfferInterstitial();

private:
    void OnPause(bool paused) override;

    static Task<> BeginAppOpenAdRequest();
    static Task<> ShowBanner();
    static Task<> ShowInterstitial();

    /// In local time.
    std::optional<Ticks> m_LastPause;
};

} // namespace Pipstone
