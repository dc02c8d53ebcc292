#include "screens/home/UIMainScreen.h"

#include "ads/toolkit/AdsManager.h"
#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "config/Hawk.h"
#include "engine/FrameLoop.h"
#include "framework/navigation/NavigationStore.h"
#include "online/backend/FirebaseBridge.h"
#include "profile/Player.h"
#include "profile/achievements/AchievementDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "profile/classification/UserProfiler.h"
#include "profile/missions/MissionManager.h"
#include "screens/home/AccountChores.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "screens/setup/ComputerMatch.h"
#include "screens/setup/MatchStart.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

#include <deque>

namespace Pipstone {
namespace {

/// The screen is made again when the theme changes, but this work is not repeated.
struct OncePerRun {
    bool HasInitialized = false;
    bool HasOfferedFirstMatch = false;
    TaskHandle SignIn;
};

void Open(ScreenID screen, std::any payload = {})
{
    AudioManager::MenuClick();
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = screen, .Payload = std::move(payload)});
}

void OpenRoomUI()
{
    if (AccountChores::IsSignedIn()) {
        Open(ScreenID::PlayWithFriends);
        FirebaseAnalytics::LogEvent("PlayFriends");
    } else {
        AudioManager::MenuClick();
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::UNABLE_CONNECT});
    }
}

/// Coin rewards that wait for their screen. A navigation to the screen already shown is dropped, so each waits until
/// the one before it has closed.
struct WaitingCoinRewards {
    std::deque<CoinRewardInfo> Rewards;
};

void ShowNextCoinReward()
{
    std::deque<CoinRewardInfo>& waiting = PerRun<WaitingCoinRewards>().Rewards;
    // Coins owed to an account whose copy the profile is no longer stay owed to it, and are paid when its copy is
    // back, which pays those that waited as it came: their screen would show them landing where they do not, or twice.
    std::erase_if(waiting, [](const CoinRewardInfo& reward) {
        return reward.OwedTo && OwedRewards::Payable(reward.Coins, *reward.OwedTo) == 0;
    });
    const Ref<UIScreen> active = NavigationStore::Instance()->ActiveScreen();
    if (waiting.empty() || !active || active->ID() == ScreenID::CoinReward ||
        active->State() != UIScreenState::Opened) {
        return;
    }
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::CoinReward, .Payload = waiting.front()});
    waiting.pop_front();
}

void ShowCoinReward(CoinRewardInfo reward)
{
    PerRun<WaitingCoinRewards>().Rewards.push_back(std::move(reward));
    ShowNextCoinReward();
}

void OfferPendingRewards()
{
    if (!Player::PendingRewards().empty()) {
        Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::InviteReward});
    }
}

void DoChoresOfTheRun()
{
    if (Hawk::CanShowAppRater()) {
        Dispatcher::QueueEvent(OpenAppRaterEvent{});
    } else if (Hawk::CanShowSpecialAppRater()) {
        Dispatcher::QueueEvent(OpenAppRaterEvent{.SpecialRater = true});
    } else if (Hawk::CanShowPushRequest()) {
        Hawk::EnablePush();
    }
    AdsManager::CanUpdate().Interstitial = Hawk::WillBeAbleToShowInterstitial();
    UserProfiler::Create(GlobalStore::Instance());
    if (Hawk::SessionCount() > 1) {
        ApplicationTasks().Run(AccountChores::ValidateName());
    }
}

void ApplyRemoteValues()
{
    PortraitDatabase::Refresh();
    ThemeDatabase::Refresh();
    AchievementDatabase::Refresh();
    if (Hawk::SessionCount() > 1) {
        FirebaseAnalytics::SetUserProperty("RC_UPDATE_STATE", std::string(BoolText(Hawk::UpdateSuccess())));
    }
}

/// A new player is led into a first match. The tutorial is never saved, so one that was cut short is offered again at
/// the next start, until a match has been played to its end. The automatic first match is an ordinary saved match,
/// and comes in the first session only.
std::optional<GameParams> FirstMatchDue(bool firstSession)
{
    if (Hawk::NewPlayerAutoStart()) {
        return firstSession ? std::optional(CreateFirstMatch()) : std::nullopt;
    }
    if (!Hawk::TutorialConfig().ShouldShow || (!firstSession && Player::TotalGames() > 0)) {
        return std::nullopt;
    }
    GameParams params = CreateFirstMatch();
    params.Tutorial = true;
    return params;
}

} // namespace

PIPSTONE_COMPONENT(UIMainScreen);

void UIMainScreen::OnCreate()
{
    GlobalStore::Instance().RegisterObserver(this);
    BindButtons();
    if (const std::optional<DynamicLinkParams> link = FirebaseBridge::OnMenuOpened()) {
        ProcessDynamicLink(*link);
    } else if (!Player::PendingRewards().empty()) {
        RunAfter(1s, OfferPendingRewards);
    }
    if (Hawk::RemoteConfigProcessed()) {
        ApplyRemoteValues();
    }
    m_SpinnerRoot->SetActive(Hawk::SpinnerSettings().IsActive);
    Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Notification});
    if (!std::exchange(PerRun<OncePerRun>().HasInitialized, true)) {
        DoChoresOfTheRun();
        m_BackgroundTip->Initialize();
    }
    // Last, because registering as the default screen opens it.
    UIScreen::OnCreate();
}

void UIMainScreen::SignIn()
{
    if (TaskHandle& signIn = PerRun<OncePerRun>().SignIn; !signIn.IsRunning()) {
        signIn = ApplicationTasks().Run(AccountChores::BeginAuthentication());
    }
}

void UIMainScreen::BindButtons()
{
    m_OnlineGameButton->Clicked.Connect(this, [] {
        Open(ScreenID::ModeSelection, MatchType::RemoteRandom);
        FirebaseAnalytics::LogEvent("PlayOnline_Click");
    });
    m_LocalGameButton->Clicked.Connect(this, [] {
        Open(ScreenID::ModeSelection, MatchType::LocalSingle);
        FirebaseAnalytics::LogEvent("PlayOffline_Click");
    });
    m_RoomButton->Clicked.Connect(this, OpenRoomUI);
    m_SettingsButton->Clicked.Connect(this, [] { Open(ScreenID::Settings); });
    m_MissionsButton->Clicked.Connect(this, [] { Open(ScreenID::Missions); });
    m_TourneyButton->Clicked.Connect(this, [] { Open(ScreenID::Leaderboard); });
}

void UIMainScreen::OnBeginOpen(int layer, const std::any& payload)
{
    UIScreen::OnBeginOpen(layer, payload);
    SignIn();
    RefreshScreen();
    // A frame later, or the new panel would hear this very opening and take it for a reason to leave.
    RunAfter(0s, [this] {
        if (State() == UIScreenState::Opened) {
            Dispatcher::Dispatch(OpenPanelEvent{.PanelID = PanelID::Coins});
        }
    });

    if (!std::exchange(PerRun<OncePerRun>().HasOfferedFirstMatch, true)) {
        RunAfter(250ms, [this, firstSession = Hawk::SessionCount() == 1] {
            if (State() != UIScreenState::Opened) {
                return;
            }
            if (std::optional<GameParams> params = FirstMatchDue(firstSession)) {
                StartMatch(*params);
            }
        });
    }
}

void UIMainScreen::RequestClose()
{
    Dispatcher::Dispatch(ShowMessageBoxEvent{
        .MessageText = LocalizationKeyEnum::APP_QUIT, .ForceCancel = true, .OkAction = FrameLoop::Quit});
}

void UIMainScreen::Refresh(const FluxEvent& event)
{
    UIScreen::Refresh(event);
    if (event.Is<OnUserDataChanged, OnSignedIn>()) {
        RefreshScreen();
    } else if (event.Is<OnUserDataUpdated>()) {
        RefreshScreen();
        PortraitDatabase::Refresh();
        ThemeDatabase::Refresh();
    } else if (const auto* link = event.As<OnDynamicLinkReceived>()) {
        ProcessDynamicLink(link->Params);
    } else if (const auto* gifts = event.As<OnCoinGiftsKept>()) {
        // Owed already, so the player's whether or not anyone is signed in by then.
        RunAfter(1s, [coins = gifts->Coins, payee = gifts->Payee] {
            ShowCoinReward({.Coins = coins, .Source = RewardSourceType::Push, .AutoCollect = true, .OwedTo = payee});
        });
    } else if (const auto* automatic = event.As<AutomaticNewOnlineGame>()) {
        m_AutoPlay = automatic->Mode;
    } else if (event.Is<OnFirebaseLogout>() && FirebaseBridge::State() == FirebaseStateType::Initialized) {
        SignIn();
    }
}

void UIMainScreen::RefreshScreen()
{
    m_UserView->Refresh();
    m_MissionNotificationContainer->SetActive(MissionManager::HasCompletedMissions());
    m_TotalRoundsContainer->SetActive(Hawk::IsAdjustCampaign());
    m_TotalRoundsLabel->SetText(std::to_string(Player::TotalRounds()));
}

void UIMainScreen::ProcessDynamicLink(const DynamicLinkParams& link)
{
    Log::Info("[UIMainWindow] ProcessDynamicLink: {0} {1}", EnumName(link.Type), link.Value);
    const auto openWhenSignedIn = [this](ScreenID screen, const std::any& payload) {
        RunAfter(1s, [=] {
            if (AccountChores::IsSignedIn()) {
                Dispatcher::Dispatch(NavigateEvent{.ScreenID = screen, .Payload = payload});
            }
        });
    };
    switch (link.Type) {
    case DynamicLinkType::PrivateRoom:
        if (State() != UIScreenState::Hidden) {
            openWhenSignedIn(ScreenID::JoinRoom, link.Value);
        }
        break;
    case DynamicLinkType::AwardCoins:
        if (const int coins = ParseNumber(link.Value).value_or(0); coins > 0) {
            RunAfter(1s, [coins] {
                if (AccountChores::IsSignedIn()) {
                    ShowCoinReward({.Coins = coins, .Source = RewardSourceType::Push, .AutoCollect = true});
                }
            });
        }
        break;
    case DynamicLinkType::InvitedFriend:
        Hawk::SetInvCode(link.Value);
        break;
    }
}

void UIMainScreen::OnFocused()
{
    UIScreen::OnFocused();
    RefreshScreen();
    if (!m_FollowUp.IsRunning()) {
        m_FollowUp = Run(FollowUp());
    }
}

Task<> UIMainScreen::UploadPendingChanges()
{
    using enum ScreenID;
    constexpr std::array ChangeTheProfile{Settings, User, GameRoundStats, BetGameResults, NoBetGameResults};
    // Without an account there is nothing to wait for, and the player would only watch the loading panel.
    if (std::ranges::count(ChangeTheProfile, NavigationStore::Instance()->PreviousScreenID()) == 0 ||
        !Player::HasPendingData() || !AccountChores::IsSignedIn() ||
        Clock::LocalTicks() - m_LastPendingProcessed <= 10 * TicksPerSecond) {
        co_return;
    }
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = true});
    co_await Player::ProcessPendingData();
    co_await Delay(1s);
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = false});
    m_LastPendingProcessed = Clock::LocalTicks();
}

Task<> UIMainScreen::FollowUp()
{
    co_await UploadPendingChanges();
    if (const std::optional<DominoMode> mode = std::exchange(m_AutoPlay, std::nullopt)) {
        StartAutomaticMatch(*mode);
    } else if (!PerRun<WaitingCoinRewards>().Rewards.empty()) {
        // A frame later, once the store has done with the closing that gave this screen its focus.
        co_await NextFrame();
        ShowNextCoinReward();
    } else {
        OfferPendingRewards();
    }
    AdsManager::CanUpdate().Interstitial = Hawk::WillBeAbleToShowInterstitial();
}

void UIMainScreen::StartAutomaticMatch(DominoMode mode)
{
    const auto openLobby = [mode] {
        ApplicationTasks().RunAfter(500ms, [mode] {
            Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::Lobby, .Payload = Hawk::CreateParams(mode)});
        });
    };
    RequireStake(openLobby, openLobby);
}

void UIMainScreen::OnPause(bool paused)
{
    if (paused) {
        m_LastPause = Clock::LocalTicks();
    } else if (const std::optional<Ticks> pausedAt = std::exchange(m_LastPause, std::nullopt);
               pausedAt && State() == UIScreenState::Opened && Clock::LocalTicks() - *pausedAt > TicksPerMinute) {
        OnFocused();
    }
}

} // namespace Pipstone
