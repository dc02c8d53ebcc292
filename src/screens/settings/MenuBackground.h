#pragma once

#include "engine/widgets/PointerArea.h"
#include "framework/flux/Observer.h"

namespace Pipstone {

/// Keeps the player's choice of background behind the menus.
class BackgroundSelector final : public BaseMonoObserver {
public:
    void Refresh(const FluxEvent& fluxEvent) override;

private:
    void OnCreate() override;
};

/// The balloon that tells of the backgrounds. It shows in one run only, until it is pressed or has done its job.
class BackgroundTipBallon final : public BaseMonoObserver {
public:
    void Initialize();
    void Refresh(const FluxEvent& fluxEvent) override;

private:
    void Hide();

    Ref<PointerArea> m_Area = Object()->GetOrAddComponent<PointerArea>();
};

} // namespace Pipstone
