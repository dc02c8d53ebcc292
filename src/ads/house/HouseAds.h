#pragma once

#include "framework/essentials/EngineSingleton.h"
#include "platform/AdNetwork.h"
#include "platform/ConsentPlatform.h"

namespace Pipstone {

/// Draws the house ads and the consent form, above everything else. Making it connects it to both services.
class HouseAds final : public EngineSingleton<HouseAds>, public IAdDisplay, public IConsentDisplay {
public:
    Vec2 ScreenSize() const override;
    Task<AdEnding> Present(Seconds watchTime) override;
    Ref<IBannerPicture> CreateBanner() override;
    Task<ConsentAnswer> AskForConsent() override;

private:
    void Initialize() override;

    /// Counts the ads drawn, so that each shows the next subject.
    int m_Turn = 0;
};

} // namespace Pipstone
