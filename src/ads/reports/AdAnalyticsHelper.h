#pragma once

#include "config/objects/AdData.h"
#include "framework/essentials/EngineSingleton.h"

namespace Pipstone {

/// Reports each ad request, its outcome and each show to the analytics.
class AdAnalyticsHelper final : public EngineSingleton<AdAnalyticsHelper> {
public:
    bool ReportBanners = true;
    bool ReportInterstitials = true;
    bool ReportRewarded = true;
    bool ReportAppOpen = true;

    /// Reports that a full-screen ad was asked for while none was loaded.
    static void ReportNotReady(AdFormat format, const std::string& origin);

private:
    void Initialize() override;

    template <class State>
    void Follow(Signal<State>& stateChanges, AdFormat format, bool AdAnalyticsHelper::* isReported);
};

} // namespace Pipstone
