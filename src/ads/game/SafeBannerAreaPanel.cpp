/*
 * Follows the banner's height and reserves that much at the bottom of the display, with a tray
 * over the strip.
 */
#include "ads/game/SafeBannerAreaPanel.h"

#include "ads/formats/Banner.h"
#include "config/Hawk.h"
#include "engine/Display.h"
#include "framework/essentials/AssetBundleManager.h"

namespace Pipstone {

void SafeBannerAreaPanel::Initialize()
{
    OnBannerSize(Banner::Current().Size());
    Banner::Current().OnBannerSizeChange.Connect(this, &SafeBannerAreaPanel::OnBannerSize);
}

void SafeBannerAreaPanel::OnBannerSize(Vec2 size)
{
    // A change below 1 is ignored, so 50 to 50.4 moves nothing. From 50 to 0 the reserve stays at
    // 50 while ads are allowed, and drops to 0 once they are not.
    if (std::abs(size.Y - m_LastBannerSize) >= 1 && (size.Y > 0 || !Hawk::CanShowAds())) {
        Reserve(size.Y);
    }
}

void SafeBannerAreaPanel::Reserve(float height)
{
    m_LastBannerSize = height;
    Display::SetBottomInset(height);
    if (!m_Tray) {
        m_Tray = SceneObject::Instantiate(UIAsset("ads/BannerTray.qml"), SceneObject::Layer(CanvasLayer::Overlay));
        m_Tray->KeepAcrossScenes();
    }
    m_Tray->SetField("reserved", height);
}

} // namespace Pipstone
