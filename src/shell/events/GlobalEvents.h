#pragma once

#include "base/Ref.h"
#include "engine/AssetBundle.h"
#include "framework/flux/FluxEvent.h"
#include "framework/localization/LocalizationKeyEnum.h"
#include "match/events/GameParams.h"
#include "match/rules/BoardPlayer.h"
#include "match/rules/RoundScore.h"
#include "shell/events/DynamicLinkParams.h"
#include "shell/events/PendingNotification.h"

// What happens outside the rules of a match. The application store handles these and passes them on to its observers.

namespace Pipstone {

class Board;
class SceneObject;

// The life of a match

struct StartGameEvent : IGlobalEvent {
    Pipstone::GameParams GameParams;
};

struct ContinueGameEvent : IGlobalEvent {
    Pipstone::DominoMode DominoMode{};
};

struct GameEndedEvent : IGlobalEvent {
    std::shared_ptr<const Pipstone::Board> Board;
    BoardPlayer Player1{BoardPlayerType::Player1};
    BoardPlayer Player2{BoardPlayerType::Player2};
    Pipstone::MatchType MatchType{};
    DominoMode Mode{};
    /// Who sat opposite at the end, which need not be who began.
    EAdvType EndedAdv{};
    int Rounds = 0;
    bool PlayerWon = false;
    bool FastMode = false;
    bool IsTutorial = false;
    int ElapsedSeconds = 0;
};

struct RoundEndedEvent : IGlobalEvent {
    Pipstone::RoundScore RoundScore;
    DominoMode Mode{};
    bool PlayerWon = false;
};

/// Observers hear `OnNotificationSet` in its place.
struct SaveGameStateEvent : IGlobalEvent {
    std::shared_ptr<const Pipstone::Board> Board;
    bool BetweenRounds = false;
    int Round = 0;
    /// In seconds.
    int Elapsed = 0;
};

/// A new match replaces the saved one of this mode.
struct OnOldGameScrappedEvent : IGlobalEvent {
    Pipstone::DominoMode DominoMode{};
};

struct OnGameRestartEvent : IGlobalEvent {
    bool Rematch = false;
    Pipstone::GameParams GameParams;
};

/// Asks the home screen to look for another online opponent.
struct AutomaticNewOnlineGame : IGlobalEvent {
    DominoMode Mode{};
};

// The player

struct OnSignedIn : IGlobalEvent {};
struct OnFirebaseLogout : IGlobalEvent {};
/// The profile has changed on this device.
struct OnUserDataChanged : IGlobalEvent {};
/// The profile has been read from the server.
struct OnUserDataUpdated : IGlobalEvent {};
struct MissionsRefreshEvent : IGlobalEvent {};

// The device

struct OnDynamicLinkReceived : IGlobalEvent {
    DynamicLinkParams Params;
};

struct OnNetStatusChangedEvent : IGlobalEvent, IGameEvent {
    bool HasAccess = false;
};

struct OnApplicationPause : IGlobalEvent {
    bool PauseStatus = false;
};

/// The latest candidate for the reminder that is scheduled when the player leaves.
struct OnNotificationSet : IGlobalEvent {
    PendingNotification Notification;
};

struct InitConsoleOption : IGlobalEvent {};

// Settings and themes

struct SettingsChangedEvent : IGlobalEvent {};
/// Only ever emitted by the application store.
struct OnLanguageChangedEvent : IGlobalEvent {};
struct SpinnerHighlightChange : IGlobalEvent {};
struct OnGameBackgroundThemeChanged : IGlobalEvent {};
struct OnScreenBackgroundThemeChanged : IGlobalEvent {};
/// Only the table cares, so it goes to the match store alone.
struct OnBoneThemeChanged : IGameEvent {};
struct OpenedBackgroundsMenu : IGlobalEvent, IValueEvent {};

// The counters and the toast

/// Flies coins between an object and the coin counter. It changes no balance.
struct OnCoinAnimation : IGlobalEvent {
    /// The coins leave the counter.
    bool UseCoins = false;
    int Amount = 0;
    /// In milliseconds.
    int Delay = 0;
    Ref<SceneObject> SourceAnchor;
    std::function<void()> OnComplete;
    /// Whether the coins still go into the balance that the counter shows. Once they do not, as when another account's
    /// copy has arrived, the flight stops where it is and the counter shows the balance. Always, when it is empty.
    std::function<bool()> IsPaidHere;
};

/// The same for reveal uses.
struct OnWandAnimation : IGlobalEvent {
    bool UseWands = false;
    bool AutoClose = false;
    int Amount = 0;
    int Delay = 0;
    Ref<SceneObject> SourceAnchor;
    std::function<void()> OnComplete;
};

struct OnExpGained : IGlobalEvent {
    int Xp = 0;
    std::vector<Ref<SceneObject>> Sources;
    std::function<void()> OnComplete;
    bool AutoClose = false;
};

struct ShowNotification : IGlobalEvent {
    LocalizationKeyEnum Title{};
    LocalizationKeyEnum Description{};
    Sprite Logo;
};

} // namespace Pipstone
