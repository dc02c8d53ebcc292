/*
 * Runs the daily gift button from locked to claimed and back to locked. Each enable starts a
 * countdown that redraws once a second and unlocks the button when no time is left. Collect then
 * registers the collection, opens the coin-reward screen and, two seconds later, starts the next
 * countdown. The flag m_CanClick, written by the countdown and used up by a click, ties the two
 * together.
 */
#include "base/Numbers.h"
#include "config/Hawk.h"
#include "engine/Animator.h"
#include "framework/navigation/NavigationEvents.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "screens/rewards/Countdown.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace Pipstone {
namespace {

/// The daily gift: it counts down by the local clock, and then opens the screen that pays it.
class DailyRewardView final : public Component {
    void OnCreate() override { m_RewardButton->Clicked.Connect(this, &DailyRewardView::Collect); }

    void OnEnable() override { RestartCountdown(); }

    Ticks TimeLeft() const
    {
        // With an HourStep of 4, a gift taken at 10:00 has one hour left at 13:00 and is due from
        // 14:00. After that the result is negative, which ends the countdown loop just as zero
        // does.
        return SaturatingSubtract(SaturatingAdd(Hawk::LastDailyCollected(), m_Delay), Clock::LocalTicks());
    }

    void RestartCountdown()
    {
        // Both OnEnable and the delayed step in Collect come here, so the earlier task has to go
        // or two would redraw the same labels.
        m_Countdown.Cancel();
        m_Countdown = RunWhileEnabled(CountDown());
    }

    Task<> CountDown()
    {
        while (TimeLeft() > 0) {
            ShowTimeLeft(TimeLeft());
            co_await Delay(1s);
        }
        ShowTimeLeft(0);
    }

    void ShowTimeLeft(Ticks timeLeft)
    {
        m_CanClick = timeLeft <= 0;
        m_Animator->SetBool("Unlocked", m_CanClick);
        m_GiftAvailableLabel->SetActive(m_CanClick);
        m_GiftNotAvailableLabel->SetActive(!m_CanClick);
        m_GiftNotAvailableLabel->SetText(CountdownText(timeLeft));
    }

    void Collect()
    {
        // Taking the flag at once makes a second click do nothing until a countdown has run out
        // again.
        if (!std::exchange(m_CanClick, false)) {
            return;
        }
        FirebaseAnalytics::LogEvent("DailyGift_Open");
        Hawk::RegisterDailyCollection();
        Player::ProcessAchievement(AchievementType::COLECTED10GIFTS, 1);
        m_Animator->SetTrigger("Claimed");
        m_Animator->SetBool("Unlocked", false);
        m_GiftAvailableLabel->SetActive(false);
        RunAfter(2s, [this] {
            m_Animator->SetTrigger("Claimed_Off");
            RestartCountdown();
        });

        const CoinRewardInfo reward{.Coins = Hawk::GiftConfig().RewardCoins, .Source = RewardSourceType::Daily};
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::CoinReward, .Payload = reward});
    }

    Ref<Button> m_RewardButton = Bind<Button>("GiftButton");
    Ref<Animator> m_Animator = Object()->GetOrAddComponent<Animator>();
    Ref<SceneObject> m_GiftAvailableLabel = Bind("GiftAvailableLabel");
    Ref<MultiLabel> m_GiftNotAvailableLabel = Bind<MultiLabel>("GiftNotAvailableLabel");
    Ticks m_Delay = SaturatingMultiply<Ticks>(Hawk::GiftConfig().HourStep, TicksPerHour);
    bool m_CanClick = false;
    TaskHandle m_Countdown;
};

} // namespace

PIPSTONE_COMPONENT(DailyRewardView);

} // namespace Pipstone
