#pragma once

#include "engine/Animator.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/missions/BaseMissionInfo.h"
#include "profile/rewards/OwedRewards.h"

namespace Pipstone {

/// One mission of the day, with its progress and its reward.
class MissionItemRenderer final : public Component {
public:
    void Initialize(const BaseMissionInfo& missionInfo);
    void OnClaim() { m_Animator->SetBool("Completed", true); }

    /// Null until a mission is shown.
    const BaseMissionInfo* MissionInfo() const { return m_MissionInfo; }
    /// Where the experience flies from.
    Ref<SceneObject> CoinImgRT() const { return m_CoinImgRT; }

private:
    Ref<MultiLabel> m_DescLabel = Bind<MultiLabel>("DescLabel");
    Ref<MultiLabel> m_RewardLabel = Bind<MultiLabel>("RewardLabel");
    Ref<MultiLabel> m_ProgressLabel = Bind<MultiLabel>("ProgressLabel");
    Ref<SceneObject> m_CoinImgRT = Bind("RewardIcon");
    Ref<Animator> m_Animator = Object()->GetOrAddComponent<Animator>();
    const BaseMissionInfo* m_MissionInfo = nullptr;
};

/// How many of the day's missions are done, the bonus for all three, and the time until the next set.
class MissionStateRenderer final : public Component {
public:
    void Initialize(int completedMissions);
    void ToggleClaimButton(bool canClaim);
    bool IsClaming() const { return m_Claim.IsRunning(); }

private:
    void OnCreate() override;

    bool IsBonusDue() const;
    void OnBonusClick();
    Task<> ClaimBonus();
    /// True when the bonus has raised the level.
    bool PayBonus(const OwedRewards::Payee& payee);
    Task<> CountDown();

    Ref<Button> m_BonusButton = Bind<Button>("BonusButton");
    Ref<MultiLabel> m_TimeRemainingLabel = Bind<MultiLabel>("TimeRemainingLabel");
    Ref<MultiLabel> m_BonusRewardLabel = Bind<MultiLabel>("BonusRewardLabel");
    Ref<SceneObject> m_CoinImg = Bind("CoinImg");
    Ref<Animator> m_Animator = Object()->GetOrAddComponent<Animator>();

    // Of the set on show, which after midnight is no longer the manager's.
    Ticks m_MissionStart = 0;
    int m_CompleteCount = 0;
    bool m_BonusClaimed = false;

    bool m_CanClaim = false;
    TaskHandle m_Claim;
    TaskHandle m_Countdown;
};

} // namespace Pipstone
