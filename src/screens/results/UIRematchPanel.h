#pragma once

#include "framework/navigation/UIPanel.h"
#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

/// Counts down while the player waits for an answer. It decides nothing: the results screen has its own time-out.
class UIRematchPanel final : public UIAnimatedPanel {
public:
    PanelID ID() const override { return PanelID::Rematch; }

private:
    void OnBeginOpen(const std::any& payload) override;
    void OnBeginClose() override;

    Task<> CountDown();

    Ref<MultiLabel> m_CountdownLabel = Bind<MultiLabel>("CountdownLabel");
    TaskHandle m_CountDown;
};

} // namespace Pipstone
