#include "base/Numbers.h"
#include "config/Hawk.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "profile/rewards/CoinFlight.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

/// Pays for the friends who have joined. An int payload overrides their number. The coins are owed from the opening
/// in place of the rewards, so that a payout cut short by a kill is paid at the next start, and only then.
class UIInviteRewardScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::InviteReward; }

private:
    void OnCreate() override
    {
        UIAnimatedScreen::OnCreate();
        m_CloseButton->Clicked.Connect(this, &UIInviteRewardScreen::RequestClose);
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        const std::size_t pending = Player::PendingRewards().size();
        const auto* given = std::any_cast<int>(&payload);
        const int friends = given ? *given : static_cast<int>(pending);
        const int coins = SaturatingMultiply(friends, Hawk::MatchConfig().FriendInviteReward);
        if (friends > 1) {
            m_RewardDescLabel->SetLocalizedText(LocalizationKeyEnum::INVFRD_RWD_ML_DESC, friends, coins);
        } else {
            m_RewardDescLabel->SetLocalizedText(LocalizationKeyEnum::INVFRD_RWD_DESC, coins);
        }
        const OwedRewards::Payee payee = OwedRewards::PromiseInvitationRewards(pending, coins);
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        m_Payout = Run(Pay(coins, payee));
    }

    void OnBackButtonPress() override
    {
        if (!m_Payout.IsRunning()) {
            RequestClose();
        }
    }

    void OnBeginClose() override
    {
        m_Payout.Cancel();
        UIAnimatedScreen::OnBeginClose();
    }

    Task<> Pay(int coins, OwedRewards::Payee payee)
    {
        m_CloseButton->SetInteractable(false);
        // The counter hides whenever a screen begins to open, this one included.
        co_await NextFrame();
        Dispatcher::Dispatch(OpenPanelEvent{.PanelID = PanelID::Coins});
        co_await Delay(500ms);
        // Once the coins fly, their payment outlives the screen. Until then, a screen that something else closes leaves
        // them owed, for the next start. Coins that would land nowhere stay owed to an account whose copy has gone.
        if (FlyCoinsPaidTo(payee, coins, 1500ms, m_CoinSource)) {
            const TaskHandle payment =
                ApplicationTasks().RunAfter(1500ms, [coins, payee] { OwedRewards::PayCoins(coins, payee); });
            co_await WaitUntil([payment] { return !payment.IsRunning(); });
        }
        m_CloseButton->SetInteractable(true);
    }

    Ref<MultiLabel> m_RewardDescLabel = Bind<MultiLabel>("RewardDescLabel");
    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<SceneObject> m_CoinSource = Bind("CoinSource");
    TaskHandle m_Payout;
};

PIPSTONE_COMPONENT(UIInviteRewardScreen);

} // namespace Pipstone
