#pragma once

#include "screens/hud/CounterPanel.h"
#include "screens/hud/Visors.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

/// The coin balance. It leaves with every change of screen, and comes back on those that want it.
class UICoinPanel final : public CounterPanel<OnCoinAnimation> {
public:
    PanelID ID() const override { return PanelID::Coins; }
    void Refresh(const FluxEvent& event) override;

private:
    void ShowBalance() override;
    Task<> Process(OnCoinAnimation request) override;

    Ref<CoinsVisor> m_CoinsVisor = Bind<CoinsVisor>("CoinsVisor");
};

/// The number of reveal uses. The screens that want it open and close it.
class UIWandPanel final : public CounterPanel<OnWandAnimation> {
public:
    PanelID ID() const override { return PanelID::Wands; }

private:
    void ShowBalance() override;
    Task<> Process(OnWandAnimation request) override;

    Ref<WandVisor> m_WandVisor = Bind<WandVisor>("WandVisor");
};

} // namespace Pipstone
