/*
 * Loads a new banner view beside the one on the screen and swaps the two once the new one has
 * loaded. The handlers are given the view that raised the signal, and compare it with the two held
 * views to tell the answer to a request from a later refresh of the active banner.
 */
#include "ads/formats/Banner.h"

namespace Pipstone {
namespace {

void Discard(std::unique_ptr<BannerView>& view)
{
    if (view) {
        view->Destroy();
        view.reset();
    }
}

} // namespace

void Banner::Request(const BannerRequestInfo& requestInfo, std::string key, int value)
{
    RecordRequest(std::move(key), value);
    SetState(BannerState::Requesting);

    const Vec2 size = requestInfo.BannerType == BannerType::FullWidth ? AdNetwork::FullWidthBannerSize()
                                                                      : AdNetwork::StandardBannerSize;
    // Half of the free width centres the banner, and the whole free height puts it at the bottom
    // edge.
    const Vec2 room = AdNetwork::ScreenSize() - size;
    Discard(m_RequestedBanner);
    m_RequestedBanner = std::make_unique<BannerView>(m_Code, size, Vec2{room.X / 2, requestInfo.IsTop ? 0 : room.Y});

    BannerView* view = m_RequestedBanner.get();
    view->Loaded.Connect(this, [this, view] { OnViewLoaded(view); });
    view->FailedToLoad.Connect(this, [this, view](const AdError& error) { OnViewFailed(view, error); });
    view->Paid.Connect(this, &Banner::OnPaidEvent);
    view->ImpressionRecorded.Connect(this, [this, view] { SetSize(view->Size()); });
    view->Load(BuildRequest());
}

void Banner::Hide()
{
    Discard(m_RequestedBanner);
    Discard(m_ActiveBanner);
    SetState(BannerState::None);
    SetSize({});
}

void Banner::OnViewLoaded(const BannerView* view)
{
    SetSize(view->Size());
    // A refresh of the active banner arrives here too, and changes nothing but the size. After the
    // move below the requested view is empty, so later loads of the same view end here.
    if (view != m_RequestedBanner.get()) {
        return;
    }
    m_Response = AdNetwork::Response();
    Discard(m_ActiveBanner);
    m_ActiveBanner = std::move(m_RequestedBanner);
    m_AutoRefreshFailed = false;
    SetState(BannerState::Showing);
}

void Banner::OnViewFailed(const BannerView* view, const AdError& error)
{
    // A failed refresh leaves the old banner and the state as they are, and only sets the flag,
    // which the next successful request clears.
    if (view == m_ActiveBanner.get()) {
        m_AutoRefreshFailed = true;
        return;
    }
    RecordError(error);
    Discard(m_RequestedBanner);
    OnFailedToLoad();
}

void Banner::SetSize(Vec2 size)
{
    if (std::exchange(m_Size, size) != size) {
        OnBannerSizeChange.Emit(size);
    }
}

} // namespace Pipstone
