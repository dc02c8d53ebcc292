/*
 * Shows start-up progress; the bar's value is clamped between 0 and 1, so surplus steps leave it
 * full, and `FadeAway` must come last.
 */
#include "shell/startup/SplashScreen.h"

#include <algorithm>

namespace Pipstone {

PIPSTONE_COMPONENT(SplashScreen);

void SplashScreen::IncrementProgress(float amount)
{
    m_LoadingProgress = std::clamp(m_LoadingProgress + amount, 0.0F, 1.0F);
    m_BarAnimator->SetFloat("Blend", m_LoadingProgress);
}

void SplashScreen::RevealError()
{
    m_LoadingLabel->SetActive(false);
    m_ErrorLabel->SetActive(true);
}

Task<> SplashScreen::FadeAway()
{
    co_await Tween::Fade(Object(), 0, 0.5s);
    Object()->Destroy();
}

} // namespace Pipstone
