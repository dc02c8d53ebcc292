#pragma once

#include "ads/game/RewardedAdButtons.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/rewards/OwedRewards.h"
#include "screens/results/UIResultsScreen.h"

namespace Pipstone {

/// The results of a random online match. It pays the prize and the experience, once for each opening.
class UIBetGameResultsScreen final : public UIResultsScreen {
public:
    ScreenID ID() const override { return ScreenID::BetGameResults; }

private:
    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnOpenFinished() override;
    void OnBeginClose() override;
    void OnBackButtonPress() override;
    void OnAdversaryCanRematch() override;
    bool HearsRematchRequests() const override;
    bool CanRematch() const override;

    void ShowRewards();
    Task<> PrepareScreen();
    Task<> ViewMissions();
    Task<> PayOut();
    Task<> AnnounceLevel();
    void OfferRematch();
    /// A simulated opponent sometimes asks for a rematch, as a person might.
    void BotRematch();
    void PayCoins();
    void PayExperience();

    void OnHomeClicked();
    void OnNewGameClicked();
    void OnBeginRematch();
    void InnerClose();

    Ref<Button> m_HomeButton = Bind<Button>("HomeButton");
    Ref<Button> m_ContinueButton = Bind<Button>("ContinueButton");
    Ref<Button> m_RematchButton = Bind<Button>("RematchButton");
    Ref<ResultsRewardedAdButton> m_AdButton = Bind<ResultsRewardedAdButton>("AdButton");
    Ref<MultiLabel> m_CoinsValueLabel = Bind<MultiLabel>("CoinsValueLabel");
    Ref<MultiLabel> m_XpValueLabel = Bind<MultiLabel>("XpValueLabel");
    Ref<SceneObject> m_XpContainer = Bind("XpContainer");
    Ref<SceneObject> m_CoinSource = Bind("CoinSource");
    int m_CoinsOwed = 0;
    /// Whose stake the prize pays back twice over.
    OwedRewards::Payee m_Staker;
    int m_ExperienceOwed = 0;
    int m_OnOpenPlayerLevel = 0;
    /// Until the missions screen has shown, or it is known that it will not. Rematch requests are ignored meanwhile.
    bool m_HasCompletedMissions = false;
    bool m_CanClose = false;
    bool m_Closing = false;
    Ticks m_RematchReadyDate = 0;
};

} // namespace Pipstone
