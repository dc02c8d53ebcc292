#pragma once

#include "framework/essentials/Recycler.h"
#include "framework/navigation/UIPanel.h"
#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

struct ShowNotification;

/// Stacks short notices at the top of whatever screen is open.
class UINotificationPanel final : public UIPanel {
public:
    PanelID ID() const override { return PanelID::Notification; }
    void Refresh(const FluxEvent& fluxEvent) override;

private:
    void Initialize() override;

    Ref<SceneObject> m_Container = Bind("Container");
};

/// One notice. It unfolds, stays for three seconds and returns to the pool.
class UINotificationItemRenderer final : public PoolingObject {
public:
    void Open(const ShowNotification& notice);

private:
    Task<> Live();

    Ref<MultiLabel> m_TitleLabel = Bind<MultiLabel>("Title");
    Ref<MultiLabel> m_DescLabel = Bind<MultiLabel>("Description");
    Ref<Image> m_LogoImg = Bind<Image>("Logo");
};

} // namespace Pipstone
