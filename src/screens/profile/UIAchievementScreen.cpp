/*
 * Shows every achievement with its progress and lets the player claim the rewards that are due.
 * Catalogue data and the player's progress are kept apart, and ProgressOn joins them each time a
 * row is drawn or clicked. A claim starts the coin animation, pays through Player, and then
 * redraws only its own row, while the list itself is sorted just once for each opening.
 */
#include "engine/widgets/ListView.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "profile/achievements/AchievementDatabase.h"
#include "screens/widgets/MenuScreen.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

// The player may have no record of an achievement yet. A default record of the same type then
// stands in, so callers need no null check.
PlayerAchievement ProgressOn(const AchievementInfo& info)
{
    const PlayerAchievement* progress = Player::Achievements().Find(info.AchievementType);
    return progress ? *progress : PlayerAchievement{.AchievementType = info.AchievementType};
}

// Unlocked means reached but not yet paid; once claimed, the state is another one and this is
// false.
bool CanClaim(const AchievementInfo& info)
{
    return ProgressOn(info).State == AchievementState::Unlocked;
}

/// The catalogue, with the rewards that wait to be claimed first.
std::vector<AchievementInfo> GetAchievementList()
{
    std::vector<AchievementInfo> list;
    // Two passes over the dictionary keep its order within each group. If B and D of A, B, C, D
    // can be claimed, the list is B, D, A, C.
    for (const bool waiting : {true, false}) {
        for (const auto& [type, info] : AchievementDatabase::AchievementDictionary()) {
            if (CanClaim(info) == waiting) {
                list.push_back(info);
            }
        }
    }
    return list;
}

/// One achievement, with its progress or its claim button.
class AchievementScrollerItemRenderer final : public Component {
public:
    AchievementScrollerItemRenderer() { m_ClaimButton->Clicked.Connect(this, &AchievementScrollerItemRenderer::Claim); }

    void RefreshData(const AchievementInfo& info)
    {
        // A copy is kept because Claim runs long after this call and needs to know which
        // achievement the cell shows now.
        m_AchievementInfo = info;
        const PlayerAchievement progress = ProgressOn(info);
        m_AchievementLabel->SetLocalizedText(info.Title());
        m_AchievementRewardLabel->SetText(fmt::format("x {0}", info.CoinsReward));

        // Yes-or-no achievements and reached ones have no bar. The test for a positive target also
        // keeps the division below from dividing by zero; 3 of 10 fills the bar to 0.3.
        const bool isCounting = !progress.IsReached() && !info.IsBoolean && info.TargetValue > 0;
        m_FillBar->SetActive(isCounting);
        if (isCounting) {
            m_FillBar->SetField("value",
                                static_cast<float>(progress.CurrentValue) / static_cast<float>(info.TargetValue));
        }

        const bool isClaimed = progress.State == AchievementState::Claimed;
        m_Reward->SetActive(!isClaimed);
        m_ClaimedObj->SetActive(isClaimed);
        // Exactly one of the title and the button is active, as both follow the same test.
        m_RewardTitle->SetActive(!CanClaim(info));
        m_ClaimButton->SetActive(CanClaim(info));
    }

private:
    void Claim()
    {
        // The state is read afresh at the click, so a reward that has been claimed since the row
        // was drawn is not paid again.
        if (!CanClaim(m_AchievementInfo)) {
            return;
        }
        AudioManager::MenuClick();
        // Sent before the redraw below, while the button that serves as the starting point of the
        // coins is still showing.
        Dispatcher::Dispatch(OnCoinAnimation{
            .Amount = m_AchievementInfo.CoinsReward, .Delay = 1500, .SourceAnchor = m_ClaimButton->Object()});
        Player::ClaimAchievementReward(m_AchievementInfo.AchievementType);
        // Reads the progress again, which takes the button away once the state is no longer
        // Unlocked.
        RefreshData(m_AchievementInfo);
    }

    Ref<MultiLabel> m_AchievementLabel = Bind<MultiLabel>("AchievementLabel");
    Ref<MultiLabel> m_AchievementRewardLabel = Bind<MultiLabel>("RewardLabel");
    Ref<SceneObject> m_FillBar = Bind("FillBar");
    Ref<SceneObject> m_Reward = Bind("Reward");
    Ref<SceneObject> m_RewardTitle = Bind("RewardTitle");
    Ref<SceneObject> m_ClaimedObj = Bind("Claimed");
    Ref<Button> m_ClaimButton = Bind<Button>("ClaimButton");
    AchievementInfo m_AchievementInfo;
};

} // namespace

/// Lists the achievements and pays their rewards. The order holds until the next opening, so no row moves away from
/// under the player's finger.
class UIAchievementScreen final : public MenuScreen {
public:
    UIAchievementScreen() : MenuScreen(CloseSound::Click) {}

    ScreenID ID() const override { return ScreenID::Achievements; }

private:
    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        const std::vector<AchievementInfo> list = GetAchievementList();
        // The lambda holds its own copy of the list, because cells can be filled after this
        // function has returned.
        m_AchievementsScroller->SetItems<AchievementScrollerItemRenderer>(
            static_cast<int>(list.size()), [list](auto& row, int index) { row.RefreshData(list[index]); });
    }

    Ref<ListView> m_AchievementsScroller = Bind<ListView>("Achievements");
};

PIPSTONE_COMPONENT(UIAchievementScreen);

} // namespace Pipstone
