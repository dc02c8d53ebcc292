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
    if (std::abs(size.Y - m_LastBannerSize) >= 1 && (size.Y > 0 || !Hawk::CanShowAds())) {
        Reserve(size.Y);
    }
}

void SafeBannerAreaPanel::Reserve(float height)
{
    m_LastBannerSize = height;
    const Vec2 canvas = Display::Size();
    for (const CanvasLayer plane : {CanvasLayer::Background, CanvasLayer::Screens, CanvasLayer::Panels}) {
        const Ref<SceneObject> layer = SceneObject::Layer(plane);
        layer->SetScale((canvas.Y - height) / canvas.Y);
        layer->SetPosition(Vec2{canvas.X, canvas.Y - height} / 2);
    }
    if (!m_Tray) {
        m_Tray = SceneObject::Instantiate(UIAsset("ads/BannerTray.qml"), SceneObject::Layer(CanvasLayer::Overlay));
        m_Tray->KeepAcrossScenes();
    }
    m_Tray->SetField("reserved", height);
}

} // namespace Pipstone
