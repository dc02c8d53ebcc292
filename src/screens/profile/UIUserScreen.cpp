/*
 * Shows the player's identity and statistics, and leads to the screens that change them. Plain
 * navigation is driven by the Doors table, while signing in and out with Facebook runs as a
 * coroutine through ChangeAccount. UpdateWindow redraws everything from Player, and is called on
 * opening, on regaining focus and when account data arrives. One task handle serves both login and
 * logout, so the two cannot overlap.
 */
#include "online/backend/FacebookManager.h"
#include "online/screens/SocialLoginDialog.h"
#include "platform/FirebaseAuth.h"
#include "profile/Player.h"
#include "screens/home/UserView.h"
#include "screens/profile/UIStatisticsPanel.h"
#include "screens/settings/SettingsPage.h"
#include "screens/widgets/MenuScreen.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

/// A button that leads to another screen.
struct Door {
    std::string_view ButtonName;
    ScreenID Screen;
    // Empty for a door that logs nothing when used.
    std::string_view AnalyticsEvent;
    // Set only for doors that lead to one page of the settings; otherwise the screen opens without
    // a payload.
    std::optional<SettingsPage> Page;
};

// Two buttons may share a destination, as the two for the avatar do. The button names must match
// the scene, because the constructor binds every one of them.
constexpr std::array Doors{
    Door{"ChangeUserNameButton", ScreenID::UserName},
    Door{"ChangeCountryButton", ScreenID::Country, "User_Country_Open"},
    Door{"ChangeAvatarButton", ScreenID::Avatar, "User_Portrait_Open"},
    Door{"AltChangeAvatarButton", ScreenID::Avatar, "User_Portrait_Open"},
    Door{"BonesButton", ScreenID::Settings, "User_Bones_Open", SettingsPage::Bones},
    Door{"BackgroundButton", ScreenID::Settings, "User_Background_Open", SettingsPage::Backgrounds},
    Door{"AchievementsButton", ScreenID::Achievements},
};

void GoThrough(const Door& door)
{
    if (!door.AnalyticsEvent.empty()) {
        FirebaseAnalytics::LogEvent(std::string(door.AnalyticsEvent));
    }
    AudioManager::MenuClick();
    // The page travels as an int, so the receiver has to take an int out of the std::any; a cast
    // to SettingsPage would fail.
    const std::any payload = door.Page ? std::any(static_cast<int>(*door.Page)) : std::any();
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = door.Screen, .Payload = payload});
}

void ShowUnableToConnect()
{
    Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::UNABLE_CONNECT});
}

/// Shows the loading panel while the account changes, and says why it did not.
Task<AccountChange> ChangeAccount(Task<AccountChange> change)
{
    // Counts as unreachable until the work has written its own answer.
    AccountChange result = AccountChange::Unreachable;
    // WhileLoading is given a Task<bool>, so the real result comes back through a pointer. The
    // lambda captures nothing and takes parameters, because these live in the coroutine's own
    // frame. The pointer stays valid, as this function is suspended, with its locals, until the
    // work ends.
    co_await WhileLoading([](Task<AccountChange> work, AccountChange* out) -> Task<bool> {
        *out = co_await std::move(work);
        co_return true;
    }(std::move(change), &result));
    // Any other result passes without a message and is left to the caller.
    if (result == AccountChange::Unreachable) {
        ShowUnableToConnect();
    } else if (result == AccountChange::KeptForUnsent) {
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::ACCOUNT_COINS_UNSENT});
    }
    co_return result;
}

} // namespace

/// The profile: who the player is, how they have played, and the way to every change of identity.
class UIUserScreen final : public MenuScreen {
public:
    UIUserScreen() : MenuScreen(CloseSound::Click)
    {
        for (const Door& door : Doors) {
            // Capturing the door by reference is fine here, because Doors has static storage and
            // outlives every button.
            Bind<Button>(door.ButtonName)->Clicked.Connect(this, [&door] { GoThrough(door); });
        }
    }

    ScreenID ID() const override { return ScreenID::User; }

    void Refresh(const FluxEvent& fluxEvent) override
    {
        MenuScreen::Refresh(fluxEvent);
        // A sign-in or fresh account data can alter anything on the screen, so all of it is
        // redrawn; a smaller change touches only the user view.
        if (fluxEvent.Is<OnSignedIn, OnUserDataUpdated>()) {
            UpdateWindow();
        } else if (fluxEvent.Is<OnUserDataChanged>()) {
            m_UserView->Refresh();
        }
    }

private:
    void OnCreate() override
    {
        MenuScreen::OnCreate();
        GlobalStore::Instance().RegisterObserver(this);
        m_FacebookButton->Clicked.Connect(this, &UIUserScreen::OnFacebookClick);
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        m_ScrollRect->SetField("contentY", 0.0F);
        UpdateWindow();
    }

    void OnFocused() override
    {
        MenuScreen::OnFocused();
        // The name, portrait, country or achievements may have changed on a screen opened from
        // here, so the window is redrawn on return.
        UpdateWindow();
    }

    void UpdateWindow()
    {
        using enum LocalizationKeyEnum;
        m_UserView->Refresh();
        m_GlobalStatsPanel->Set(OVERALL, Player::GlobalStats());
        m_DrawStatsPanel->Set(DRAW, Player::DrawStats());
        m_BlockStatsPanel->Set(BLOCK, Player::BlockStats());
        m_FivesStatsPanel->Set(ALLFIVES, Player::FivesStats());
        m_PlayedGamesLabel->SetText(std::to_string(Player::TotalGames()));
        m_WonGamesLabel->SetText(std::to_string(Player::TotalWins()));
        m_LostGamesLabel->SetText(std::to_string(Player::TotalLosses()));
        // The label always names what a click would do, by the same test that OnFacebookClick
        // uses.
        m_FacebookButtonLabel->SetLocalizedText(FacebookManager::IsUserLogged() ? FACEBOOK_LOGOUT : FACEBOOK_LOGIN);
        m_AchievementWarn->SetActive(Player::HasUnclaimedAchievements());
    }

    void OnFacebookClick()
    {
        // The checks run in this order: without a Firebase user neither action is tried, and a
        // click during a running change is dropped.
        if (!FirebaseAuth::CurrentUser()) {
            ShowUnableToConnect();
        } else if (m_Login.IsRunning()) {
            return;
        } else if (FacebookManager::IsUserLogged()) {
            m_Login = Run(LogOut());
        } else {
            m_Login = Run(LogIn());
        }
    }

    Task<> LogOut()
    {
        // Anything but Done leaves the screen open and sends no logout event; ChangeAccount has
        // already shown the message, if there is one.
        if (co_await ChangeAccount(Player::LogOutSocially()) != AccountChange::Done) {
            co_return;
        }
        RequestClose();
        Dispatcher::QueueEvent(OnFirebaseLogout{});
    }

    Task<> LogIn()
    {
        // A cancelled or failed login closes the screen too, which then shows whoever is still signed in.
        const AccountChange change = co_await ChangeAccount(Player::LogInSocially(AskForSocialLogin));
        // These are the two results for which ChangeAccount showed a message, and the screen stays
        // open beneath it.
        if (change != AccountChange::Unreachable && change != AccountChange::KeptForUnsent) {
            UpdateWindow();
            RequestClose();
        }
    }

    Ref<UserView> m_UserView = Bind<UserView>("UserView");
    Ref<SceneObject> m_ScrollRect = Bind("ScrollRect");
    Ref<MultiLabel> m_PlayedGamesLabel = Bind<MultiLabel>("TotalPlayedLabel");
    Ref<MultiLabel> m_WonGamesLabel = Bind<MultiLabel>("TotalWonLabel");
    Ref<MultiLabel> m_LostGamesLabel = Bind<MultiLabel>("TotalLostLabel");
    Ref<Button> m_FacebookButton = Bind<Button>("FacebookButton");
    // Bound to the same object as m_FacebookButton: one reference takes the clicks, the other sets
    // the text.
    Ref<MultiLabel> m_FacebookButtonLabel = Bind<MultiLabel>("FacebookButton");
    Ref<SceneObject> m_AchievementWarn = Bind("AchievementWarn");
    Ref<UIStatisticsPanel> m_GlobalStatsPanel = Bind<UIStatisticsPanel>("GlobalStatsPanel");
    Ref<UIStatisticsPanel> m_DrawStatsPanel = Bind<UIStatisticsPanel>("DrawStatsPanel");
    Ref<UIStatisticsPanel> m_BlockStatsPanel = Bind<UIStatisticsPanel>("BlockStatsPanel");
    Ref<UIStatisticsPanel> m_FivesStatsPanel = Bind<UIStatisticsPanel>("FivesStatsPanel");
    // Holds whichever of LogIn and LogOut was started last.
    TaskHandle m_Login;
};

PIPSTONE_COMPONENT(UIUserScreen);

} // namespace Pipstone
