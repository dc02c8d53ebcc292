#pragma once

#include "framework/essentials/EngineSingleton.h"

namespace Pipstone {

/// Keeps the game clear of the banner. It raises the bottom edge of the planes below the overlay by scaling them, so
/// no screen needs a second layout. The space stays reserved between two banners, until ads are switched off.
class SafeBannerAreaPanel final : public EngineSingleton<SafeBannerAreaPanel> {
private:
    void Initialize() override;
    void OnBannerSize(Vec2 size);
    void Reserve(float height);

    float m_LastBannerSize = 0;
    /// Fills the reserved space.
    Ref<SceneObject> m_Tray;
};

} // namespace Pipstone
