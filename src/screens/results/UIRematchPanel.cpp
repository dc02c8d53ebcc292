/*
 * Starts a fifteen-second countdown when the panel opens and cancels it when the panel closes.
 */
#include "screens/results/UIRematchPanel.h"

#include <cmath>

namespace Pipstone {

PIPSTONE_COMPONENT(UIRematchPanel);

void UIRematchPanel::OnBeginOpen(const std::any& payload)
{
    UIAnimatedPanel::OnBeginOpen(payload);
    m_CountDown = Run(CountDown());
}

void UIRematchPanel::OnBeginClose()
{
    m_CountDown.Cancel();
    UIAnimatedPanel::OnBeginClose();
}

Task<> UIRematchPanel::CountDown()
{
    const Ref<MultiLabel> label = m_CountdownLabel;
    // The label shows the nearest second: 14.4 left reads 14, and 0.4 left already reads 0.
    for (Seconds left = 15s; left > 0s; left -= Clock::DeltaTime()) {
        label->SetText(std::to_string(std::lround(left.count())));
        co_await NextFrame();
    }
    label->SetText("0");
}

} // namespace Pipstone
