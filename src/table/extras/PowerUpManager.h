#pragma once

#include "ads/game/RewardedAdButtons.h"
#include "engine/Animator.h"
#include "framework/widgets/MultiLabel.h"
#include "table/TableObserver.h"

namespace Pipstone {

/// The wand of a match against the computer, which turns one of its bones face up. A use is spent only when a bone has
/// turned.
class PowerUpManager final : public TableObserver {
public:
    /// Grants a use, and uses it a moment later.
    void OnAdRewardReceived();

private:
    void OnCreate() override;
    void OnEvent(const FluxEvent& event) override;
    void OnInterrupted() override { PutAway(); }

    void FollowMatch(const FluxEvent& event, int& step);
    void ShowCount();
    bool CanUse() const;
    void OnPowerClick();
    void OnPowerUse();
    void CloseTutorial();
    void CloseNoWands();
    void BeginReveal(Seconds delay);
    Task<> DoReveal(Seconds delay);
    void PutAway();

    Ref<TimelinePlayer> m_WandAnimation = Bind<TimelinePlayer>("WandAnimation");
    Ref<Button> m_PowerButton = Bind<Button>("WandButton");
    Ref<MultiLabel> m_CountLabel = Bind<MultiLabel>("WandCount");
    Ref<Animator> m_TutorialAnimator = Bind<Animator>("WandTutorial");
    Ref<Button> m_TutorialCloseButton = Bind<Button>("WandTutorialButton");
    Ref<Animator> m_NoWandsAnimator = Bind<Animator>("NoWands");
    Ref<Button> m_CloseNoWandButton = Bind<Button>("CloseNoWandsButton");
    Ref<WandRewardedAdButton> m_AdButton = Bind<WandRewardedAdButton>("WandAdButton");
    Ref<Button> m_StoreButton = Bind<Button>("WandShopButton");
    bool m_ActivatingPowerUP = false;
};

} // namespace Pipstone
