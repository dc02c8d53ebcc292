#pragma once

#include "base/EnumNames.h"
#include "framework/flux/Dispatcher.h"
#include "framework/localization/LocalizationKeyEnum.h"

#include <any>
#include <functional>
#include <string>

namespace Pipstone {

enum class ScreenID {
    Main = 0,
    Shop = 1,
    AppRater = 2,
    Game = 10,
    Settings = 11,
    Lobby = 12,
    Rules = 13,
    Language = 14,
    User = 15,
    PlayWithFriends = 16,
    CoinReward = 17,
    Leaderboard = 18,
    ModeSelection = 19,
    GameConfirmation = 20,
    UnlockConfirmation = 21,
    GameOption = 22,
    GameRoundStats = 23,
    BetGameResults = 24,
    NoBetGameResults = 25,
    NoCoins = 26,
    Avatar = 27,
    Country = 28,
    UserName = 29,
    SendLog = 30,
    ReportIssue = 31,
    InviteFriend = 32,
    InviteReward = 33,
    Achievements = 34,
    CreateRoom = 35,
    JoinRoom = 36,
    SpinningWheel = 37,
    OurGames = 38,
    Missions = 39,
    Tourney = 40,
    TourneyGameResults = 41,
    Badges = 42,
    LevelUp = 43,
    DesignIntro = 44,
    SocialLogin = 45,
};

enum class PanelID { Message, Loading, Coins, Tutorial, Notification, Level, Wands, Rematch, FrameCounter = 1000 };

template <>
inline constexpr int HighestEnumerator<PanelID> = static_cast<int>(PanelID::FrameCounter);

// What views ask for. A payload is read with `std::any_cast<T>(&payload)`.

struct NavigateEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
    std::any Payload;
    /// The active screen closes beneath the new one, so that what lies below it never shows between the two.
    bool InPlaceOfActive = false;
};

struct NavigateBackEvent : IScreenNavEvent {};
struct NavigateMainScreenEvent : IScreenNavEvent {};

struct OpenAppRaterEvent : IScreenNavEvent {
    bool SpecialRater = false;
};

struct ChangeUIThemeEvent : IScreenNavEvent {
    std::string ThemeName;
};

struct OpenPanelEvent : IPanelNavEvent {
    Pipstone::PanelID PanelID{};
    std::any Payload;
};

struct ClosePanelEvent : IPanelNavEvent {
    Pipstone::PanelID PanelID{};
};

struct ShowMessageBoxEvent : IPanelNavEvent {
    LocalizationKeyEnum MessageText{};
    LocalizationKeyEnum OkButtonText{};
    LocalizationKeyEnum CancelButtonText{};
    bool ForceCancel = false;
    float AutoOkAfterSeconds = 0;
    std::function<void()> OkAction;
    std::function<void()> CancelAction;
    /// Asked every frame: once it holds, the question has lost its subject. The box closes by itself, or is dropped
    /// before it shows, and runs neither action.
    std::function<bool()> HasLapsed;
};

struct ToggleLoadingPanelEvent : IPanelNavEvent {
    bool Show = false;
};

// What the store tells screens and panels to do.

struct BeginOpeningScreenEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
    int ScreenLayer = 0;
    std::any Payload;
};

struct BeginClosingScreenEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
    /// It closes under the screen that opens in its place.
    bool MakesWay = false;
};

struct OnBackButtonPressEvent : IScreenNavEvent {};

struct BeginOpeningPanelEvent : IPanelNavEvent {
    Pipstone::PanelID PanelID{};
    std::any Payload;
};

struct BeginClosingPanelEvent : IPanelNavEvent {
    Pipstone::PanelID PanelID{};
};

// What screens and panels report.

struct OnOpeningScreenCompletedEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
};

struct OnScreenFocusedEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
};

struct OnScreenFocusLostEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
};

struct OnClosingScreenCompletedEvent : IScreenNavEvent {
    Pipstone::ScreenID ScreenID{};
};

struct OnOpeningPanelCompletedEvent : IPanelNavEvent {
    Pipstone::PanelID PanelID{};
};

struct OnClosingPanelCompletedEvent : IPanelNavEvent {
    Pipstone::PanelID PanelID{};
};

} // namespace Pipstone
