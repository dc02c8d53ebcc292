#include "screens/rewards/UICoinRewardScreen.h"

#include "base/Numbers.h"
#include "config/Hawk.h"
#include "profile/rewards/CoinFlight.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

PIPSTONE_COMPONENT(UICoinRewardScreen);

void UICoinRewardScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_ClaimButton->Clicked.Connect(this, [this] { Claim(0s); });
    m_AdButton->OnRewardCallback.Connect(this, &UICoinRewardScreen::OnAdRewardReceived);
}

void UICoinRewardScreen::OnBeginOpen(int layer, const std::any& payload)
{
    const auto* reward = std::any_cast<CoinRewardInfo>(&payload);
    m_RewardInfo = reward ? *reward : CoinRewardInfo();
    m_IsCollecting = false;
    m_Payee = m_RewardInfo.OwedTo ? *m_RewardInfo.OwedTo : OwedRewards::PromiseCoins(m_RewardInfo.Coins);
    RefreshLabels();
    UIAnimatedScreen::OnBeginOpen(layer, payload);

    m_ClaimButton->SetInteractable(true);
    m_ClaimButton->SetActive(!m_RewardInfo.AutoCollect);
    m_AdButton->SetActive(!m_RewardInfo.AutoCollect);
    if (m_RewardInfo.AutoCollect) {
        Claim(1s);
    }
}

void UICoinRewardScreen::RefreshLabels()
{
    m_TitleLabel->SetLocalizedText(LocalizationKeyEnum::COLLECT_COINS, m_RewardInfo.Coins);
    m_RewardLabel->SetText(fmt::format("+{0}", m_RewardInfo.Coins));
}

void UICoinRewardScreen::OnAdRewardReceived()
{
    const int bonus = Hawk::AdsConfig().RewardedAd.RewardCoins;
    m_RewardInfo.Coins = SaturatingAdd(m_RewardInfo.Coins, bonus);
    // The bonus belongs to the account that the screen was opened for, whoever's copy has arrived since.
    OwedRewards::PromiseCoins(bonus, m_Payee);
    RefreshLabels();
}

void UICoinRewardScreen::Claim(Seconds delay)
{
    if (!std::exchange(m_IsCollecting, true)) {
        Run(Collect(delay));
    }
}

Task<> UICoinRewardScreen::Collect(Seconds delay)
{
    if (delay > 0s) {
        co_await Delay(delay);
    }
    AudioManager::CloseClick();
    m_AdButton->SetActive(false);
    m_ClaimButton->SetInteractable(false);

    const int coins = m_RewardInfo.Coins;
    if (FlyCoinsPaidTo(m_Payee, coins, 1500ms, m_CoinSource)) {
        const TaskHandle payment =
            ApplicationTasks().RunAfter(2500ms, [coins, payee = m_Payee] { OwedRewards::PayCoins(coins, payee); });
        co_await WaitUntil([payment] { return !payment.IsRunning(); });
    }
    // With nothing that lands here, the coins stay owed to an account whose copy has gone, or were paid as it came
    // back, and the screen has nothing more to show.
    co_await WaitUntil([this] { return State() != UIScreenState::Hidden; });
    RequestClose();
}

} // namespace Pipstone
