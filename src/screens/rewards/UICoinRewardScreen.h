#pragma once

#include "ads/game/RewardedAdButtons.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/rewards/OwedRewards.h"
#include "screens/rewards/CoinRewardInfo.h"

namespace Pipstone {

/// Hands over coins. Its payload is a `CoinRewardInfo`. There is no way out but to take them.
class UICoinRewardScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::CoinReward; }

    /// Adds the rewarded ad's bonus.
    void OnAdRewardReceived();

private:
    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnBackButtonPress() override { Claim(0s); }

    void RefreshLabels();
    void Claim(Seconds delay);
    Task<> Collect(Seconds delay);

    Ref<CallbackRewardedAdButton> m_AdButton = Bind<CallbackRewardedAdButton>("AdButton");
    Ref<Button> m_ClaimButton = Bind<Button>("ClaimButton");
    Ref<MultiLabel> m_TitleLabel = Bind<MultiLabel>("TitleLabel");
    Ref<MultiLabel> m_RewardLabel = Bind<MultiLabel>("RewardLabel");
    Ref<SceneObject> m_CoinSource = Bind("CoinSource");
    CoinRewardInfo m_RewardInfo;
    OwedRewards::Payee m_Payee;
    bool m_IsCollecting = false;
};

} // namespace Pipstone
