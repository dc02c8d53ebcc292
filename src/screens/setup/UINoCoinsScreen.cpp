/*
 * Tells the player what the coins were needed for and turns a watched ad into a visit to the coin
 * reward screen. Both the close button and the reward path go through RequestClose, and once the
 * closing has finished the payload's OnExit tells the sender.
 */
#include "screens/setup/UINoCoinsScreen.h"

#include "base/Log.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

PIPSTONE_COMPONENT(UINoCoinsScreen);

void UINoCoinsScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_CloseButton->Clicked.Connect(this, &UINoCoinsScreen::RequestClose);
    m_AdButton->OnRewardCallback.Connect(this, &UINoCoinsScreen::OnAdRewardReceived);
}

void UINoCoinsScreen::OnBeginOpen(int layer, const std::any& payload)
{
    if (const auto* params = std::any_cast<NoCoinsParams>(&payload)) {
        m_Params = *params;
        m_TitleLabel->SetLocalizedText(params->Type == ENoCoinsTypeScreen::Item
                                           ? LocalizationKeyEnum::NOT_ENOUGH_COINS_ITEM
                                           : LocalizationKeyEnum::NOT_ENOUGH_COINS_PLAY);
    }
    UIAnimatedScreen::OnBeginOpen(layer, payload);
}

void UINoCoinsScreen::RequestClose()
{
    UIAnimatedScreen::RequestClose();
    AudioManager::CloseClick();
}

void UINoCoinsScreen::OnCloseFinished()
{
    // The copy lets the callback open this screen again.
    if (const auto onExit = m_Params.OnExit) {
        onExit();
    }
}

void UINoCoinsScreen::OnAdRewardReceived()
{
    // Started before the navigation, so that it is already waiting when the reward screen hides
    // this one.
    Run(CloseAfterReward());
    const CoinRewardInfo reward{.Coins = m_Params.AdCoins, .Source = RewardSourceType::Ad, .AutoCollect = true};
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::CoinReward, .Payload = reward});
}

Task<> UINoCoinsScreen::CloseAfterReward()
{
    // Waits to be hidden and then to be shown again. The second wait alone would pass at once,
    // since the screen is still visible when the reward arrives.
    co_await WaitUntil([this] { return State() == UIScreenState::Hidden; });
    co_await WaitUntil([this] { return State() != UIScreenState::Hidden; });
    Log::Info("Closing window");
    RequestClose();
}

} // namespace Pipstone
