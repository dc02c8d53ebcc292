/*
 * Shows the progress of single missions and of the day's set, and pays the bonus for completing
 * the set. Initialize takes a snapshot of the set, including its start, and runs a countdown once
 * all missions are done. A click leads through ClaimBonus, which times the panels, to PayBonus,
 * which marks and pays in one go. The stored start tells both the payment and the countdown
 * whether a new set has begun meanwhile.
 */
#include "screens/missions/MissionRenderers.h"

#include "framework/navigation/NavigationEvents.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "screens/rewards/Countdown.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

/// How long each step of the bonus stays on show.
constexpr Seconds BonusStep = 2s;

} // namespace

void MissionItemRenderer::Initialize(const BaseMissionInfo& missionInfo)
{
    // Only the address is kept, so the mission must outlive its use here.
    m_MissionInfo = &missionInfo;
    const auto [target, current] = missionInfo.GetProgress();
    m_DescLabel->SetLocalizedText(missionInfo.Title(), TextCase::AsWritten, missionInfo.GetTitleParams());
    m_RewardLabel->SetText(std::to_string(missionInfo.ExpReward()));
    m_ProgressLabel->SetText(fmt::format("{0}/{1}", current, target));
    m_Animator->SetBool("Completed", missionInfo.GetState() == MissionState::Claimed);
    // A target of 0 is divided as 1, which avoids a division by zero. Progress of 3 out of 4 gives
    // 0.75.
    m_Animator->SetFloat("Blend", static_cast<float>(current) / static_cast<float>(std::max(target, 1)));
}

void MissionStateRenderer::OnCreate()
{
    m_BonusButton->Clicked.Connect(this, &MissionStateRenderer::OnBonusClick);
}

void MissionStateRenderer::Initialize(int completedMissions)
{
    m_MissionStart = MissionManager::CurrentMissionStart();
    m_CompleteCount = completedMissions;
    m_BonusClaimed = MissionManager::BonusClaimed();

    m_BonusRewardLabel->SetText(std::to_string(MissionManager::BonusReward()));
    m_Animator->SetBool("ClaimedBonus", m_BonusClaimed);
    m_Animator->SetFloat("Progress", static_cast<float>(completedMissions) / MissionManager::MissionsPerDay);
    m_BonusButton->SetInteractable(IsBonusDue());

    // An earlier countdown is stopped first, or after a second Initialize two would write to the
    // same label.
    m_Countdown.Cancel();
    if (completedMissions >= MissionManager::MissionsPerDay) {
        m_Countdown = RunWhileEnabled(CountDown());
    }
}

void MissionStateRenderer::ToggleClaimButton(bool canClaim)
{
    m_CanClaim = canClaim;
    m_BonusButton->SetInteractable(canClaim && IsBonusDue());
}

bool MissionStateRenderer::IsBonusDue() const
{
    return m_CompleteCount == MissionManager::MissionsPerDay && !m_BonusClaimed && !IsClaming();
}

void MissionStateRenderer::OnBonusClick()
{
    if (m_CanClaim && IsBonusDue()) {
        // Disabled at once, because the payment comes only after a wait and a second click must
        // not start another claim.
        m_BonusButton->SetInteractable(false);
        m_Claim = Run(ClaimBonus());
    }
}

Task<> MissionStateRenderer::ClaimBonus()
{
    // The bonus is the account's whose copy the player claims it on, whoever's arrives while the coins fly.
    const OwedRewards::Payee payee = OwedRewards::PayeeNow();
    const OnCoinAnimation flight{.Amount = MissionManager::BonusReward(), .Delay = 1500, .SourceAnchor = m_CoinImg};
    Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Coins, .Payload = flight});
    // The coin panel counts up from the profile's balance, so the payment waits for the flight.
    // Paid sooner, the bonus would already be in the starting number and be added to it again on
    // show.
    co_await Delay(BonusStep);

    const bool levelled = PayBonus(payee);
    if (MissionManager::XpBonusReward() > 0) {
        Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Level, .Payload = MissionManager::XpBonusReward()});
        co_await Delay(BonusStep);
        Dispatcher::QueueEvent(ClosePanelEvent{.PanelID = PanelID::Level});
    }
    if (levelled) {
        Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::LevelUp});
    }
}

bool MissionStateRenderer::PayBonus(const OwedRewards::Payee& payee)
{
    // No wait may come between the mark and the payment, or quitting there would pay twice or not at all.
    m_BonusClaimed = true;
    // If a new set began during the wait, marking now would use up the new set's bonus. The mark
    // is skipped then, but the bonus earned is still paid.
    if (m_MissionStart == MissionManager::CurrentMissionStart()) {
        MissionManager::ClaimBonusReward();
    }
    m_Animator->SetBool("ClaimedBonus", true);
    OwedRewards::GiveCoins(MissionManager::BonusReward(), payee);
    // Read just before the experience is given, so that the comparison below reports a level
    // change from this payment.
    const int level = Player::Level();
    OwedRewards::GiveExperience(MissionManager::XpBonusReward(), payee);
    return Player::Level() != level;
}

Task<> MissionStateRenderer::CountDown()
{
    Ticks remaining = 0;
    do {
        // Once another set has begun, the remaining time counts as 0, which shows the end of the
        // countdown and leaves the loop.
        remaining = m_MissionStart == MissionManager::CurrentMissionStart() ? MissionManager::GetTimeRemaining() : 0;
        const Ticks minutes = remaining / TicksPerMinute;
        m_TimeRemainingLabel->SetText(CountdownText(remaining));
        // By whole minutes, so that the screen is not redrawn every frame.
        m_Animator->SetFloat("WaitingNewMissions", static_cast<float>(minutes) / (24 * 60));
        co_await NextFrame();
    } while (remaining > 0);
}

} // namespace Pipstone
