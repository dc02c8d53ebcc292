#pragma once

#include "ads/game/RewardedAdButtons.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/setup/NoCoinsParams.h"

namespace Pipstone {

/// Tells the player that they lack coins, and offers some for an ad. Its payload is a `NoCoinsParams`.
class UINoCoinsScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::NoCoins; }
    void RequestClose() override;

    void OnAdRewardReceived();

private:
    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnCloseFinished() override;

    Task<> CloseAfterReward();

    Ref<MultiLabel> m_TitleLabel = Bind<MultiLabel>("TitleLabel");
    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<CallbackRewardedAdButton> m_AdButton = Bind<CallbackRewardedAdButton>("AdButton");
    NoCoinsParams m_Params;
};

} // namespace Pipstone
