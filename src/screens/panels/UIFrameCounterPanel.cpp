/*
 * Starts an endless task when the panel initializes, which rewrites the label about ten times a
 * second.
 */
#include "framework/navigation/UIPanel.h"
#include "framework/widgets/MultiLabel.h"

#include <cmath>

namespace Pipstone {

/// Shows developers the frames a second.
class UIFrameCounterPanel final : public UIPanel {
public:
    PanelID ID() const override { return PanelID::FrameCounter; }

private:
    void Initialize() override
    {
        UIPanel::Initialize();
        Run(Count());
    }

    Task<> Count()
    {
        while (true) {
            co_await Delay(100ms);
            // Taken from one frame's duration and not averaged: 20 ms shows 50, and 16.7 ms is
            // rounded to 60.
            m_Count->SetText(fmt::format("{0}", std::lrint(1s / Clock::DeltaTime())));
        }
    }

    Ref<MultiLabel> m_Count = Bind<MultiLabel>("Count");
};

PIPSTONE_COMPONENT(UIFrameCounterPanel);

} // namespace Pipstone
