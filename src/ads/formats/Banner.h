#pragma once

#include "ads/formats/AdSlot.h"

namespace Pipstone {

enum class BannerState { None, Requesting, RequestFailed, Showing };
enum class BannerType { FullWidth, Regular };

struct BannerRequestInfo {
    Pipstone::BannerType BannerType = BannerType::FullWidth;
    bool IsTop = false;
};

/// The banner. The one on the screen stays there until its successor has loaded.
class Banner final : public AdSlot, public AdStateMachine<Banner, BannerState> {
public:
    /// In canvas units, and (0, 0) when the banner is hidden.
    Signal<Vec2> OnBannerSizeChange;

    void Request(const BannerRequestInfo& requestInfo, std::string key, int value);
    void Hide();
    void OnFailedToLoad() { SetState(BannerState::RequestFailed); }

    Vec2 Size() const { return m_Size; }
    bool AutoRefreshFailed() const { return m_AutoRefreshFailed; }

private:
    void OnViewLoaded(const BannerView* view);
    void OnViewFailed(const BannerView* view, const AdError& error);
    void SetSize(Vec2 size);

    Vec2 m_Size;
    bool m_AutoRefreshFailed = false;
    std::unique_ptr<BannerView> m_ActiveBanner;
    std::unique_ptr<BannerView> m_RequestedBanner;
};

} // namespace Pipstone
