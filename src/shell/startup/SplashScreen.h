#pragma once

#include "engine/Animator.h"
#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

/// What the player sees during start-up: the logo, a progress bar and, if start-up fails, the reason.
class SplashScreen final : public Component {
public:
    void IncrementProgress(float amount);
    void ShowLoadingText() { m_LoadingLabel->SetLocalizedText(LocalizationKeyEnum::LOADING_APP); }

    /// The text stays hidden until `RevealError`, because most failures do not end start-up.
    void SetError(std::string error) { m_ErrorLabel->SetText(std::move(error)); }
    void RevealError();

    /// Uncovers the menu, and destroys itself.
    Task<> FadeAway();

private:
    Ref<Animator> m_BarAnimator = Object()->GetOrAddComponent<Animator>();
    Ref<MultiLabel> m_LoadingLabel = Bind<MultiLabel>("LoadingLabel");
    Ref<Label> m_ErrorLabel = Bind<Label>("ErrorLabel");
    float m_LoadingProgress = 0;
};

} // namespace Pipstone
