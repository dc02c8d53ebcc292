/*
 * Declares the default screen, which binds its controls by object name as it is constructed and is
 * driven by the overridden screen hooks and by the events passed to Refresh. Apart from the
 * widgets, it keeps an optional mode, two tick counts and the handle of a task between those
 * calls.
 */
#pragma once

#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "match/rules/MatchTypes.h"
#include "screens/home/UserView.h"
#include "screens/settings/MenuBackground.h"

namespace Pipstone {

struct DynamicLinkParams;

/// The home screen, at the bottom of the stack for the whole run. It also does the chores of a session.
class UIMainScreen final : public UIScreen {
public:
    ScreenID ID() const override { return ScreenID::Main; }
    bool IsDefault() const override { return true; }
    void Refresh(const FluxEvent& event) override;
    /// Asks whether to quit. This screen never closes.
    void RequestClose() override;

private:
    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnFocused() override;
    void OnPause(bool paused) override;

    void BindButtons();
    void SignIn();
    Task<> FollowUp();
    Task<> UploadPendingChanges();
    void RefreshScreen();
    void ProcessDynamicLink(const DynamicLinkParams& link);
    void StartAutomaticMatch(DominoMode mode);

    // The strings are the names looked up, and some differ from the members: ComputerButton,
    // FriendsButton and LeaderboardButton serve the local game, room and tourney buttons. Renaming
    // a member is harmless, but a string must keep matching its object.
    Ref<SceneObject> m_SpinnerRoot = Bind("SpinnerRoot");
    Ref<Button> m_OnlineGameButton = Bind<Button>("OnlineButton");
    Ref<Button> m_LocalGameButton = Bind<Button>("ComputerButton");
    Ref<Button> m_RoomButton = Bind<Button>("FriendsButton");
    Ref<Button> m_SettingsButton = Bind<Button>("SettingsButton");
    Ref<Button> m_MissionsButton = Bind<Button>("MissionsButton");
    Ref<Button> m_TourneyButton = Bind<Button>("LeaderboardButton");
    Ref<UserView> m_UserView = Bind<UserView>("UserView");
    Ref<BackgroundTipBallon> m_BackgroundTip = Bind<BackgroundTipBallon>("BackgroundTip");
    Ref<SceneObject> m_MissionNotificationContainer = Bind("MissionsBadge");
    Ref<SceneObject> m_TotalRoundsContainer = Bind("TotalRoundsContainer");
    Ref<MultiLabel> m_TotalRoundsLabel = Bind<MultiLabel>("TotalRoundsLabel");
    std::optional<DominoMode> m_AutoPlay;
    // Empty while no time is held, so that the absence of a pause cannot be mistaken for tick 0.
    std::optional<Ticks> m_LastPause;
    Ticks m_LastPendingProcessed = 0;
    TaskHandle m_FollowUp;
};

} // namespace Pipstone
