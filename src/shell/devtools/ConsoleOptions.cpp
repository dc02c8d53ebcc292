/*
 * Builds the developer console's buttons, each a name with an action to run later. Many actions
 * carry an event that is filled in when the list is built and sent when the action runs, either at
 * once or through the dispatcher's queue. Others call the profile, the missions or the advertising
 * code directly. Building the list sets off none of this. LogBoard also serves the sending of the
 * log, which wants the board in it.
 */
#include "shell/devtools/ConsoleOptions.h"

#include "ads/toolkit/AdsManager.h"
#include "ads/toolkit/ConsentGate.h"
#include "base/Log.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "match/store/DominoStore.h"
#include "platform/CloudMessaging.h"
#include "profile/Player.h"
#include "profile/leaderboards/LeaderboardEvents.h"
#include "profile/missions/MissionManager.h"
#include "screens/rewards/CoinRewardInfo.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

using Action = std::function<void()>;

// The action owns a copy of the event, so it can run any number of times, with the same values,
// long after the list was built.
template <EventRecord Event>
Action Dispatching(Event event)
{
    return [event] { Dispatcher::Dispatch(event); };
}

// Leaves the event to the dispatcher's queue instead of dispatching it from within the action
// itself.
template <EventRecord Event>
Action Queueing(Event event)
{
    return [event] { Dispatcher::QueueEvent(event); };
}

/// Plays the gain on the level panel. The profile stays as it is.
Action ShowingExperience(int gain)
{
    // One event travels inside another: the request to open the panel carries the gain as its
    // payload.
    return Queueing(OpenPanelEvent{.PanelID = PanelID::Level, .Payload = OnExpGained{.Xp = gain, .AutoClose = true}});
}

// The reminder is put together once, when the list is built. Running the action emits it to the
// application store's observers, among them NotificationsManager, which keeps it in place of its
// earlier candidate. Nothing is scheduled until the app loses the focus, and the pause since the
// last reminder still applies.
Action OfferingReminder(NotificationType type, const OrderedMap<FieldType, std::string>& fields)
{
    PendingNotification reminder(type);
    for (const auto& [field, value] : fields) {
        reminder.AddField(field, value);
    }
    return [reminder] { GlobalStore::Instance().EmitChanges(OnNotificationSet{.Notification = reminder}); };
}

void StopAds()
{
    Hawk::DisableAds();
    AdsManager::StopAds();
}

// LogBoard tells of a missing board only through its result. The button turns that into a line of
// the log, so that the tester sees that something happened.
void LogBoardIfAny()
{
    if (!LogBoard()) {
        Log::Info("There is no board to log");
    }
}

/// The log travels in issue reports, so it gets only enough of the token to tell two apart.
void LogPushToken()
{
    // The asterisks are fixed text and say nothing about the token's length. An empty token is
    // fine here, as substr accepts a start of 0 in any string.
    Log::Info("FCM Token: {}********", CloudMessaging::Token().substr(0, 4));
}

} // namespace

bool LogBoard()
{
    // The store may be missing, and one that exists may have no board, so Board() is reached only
    // after both tests.
    const Ref<DominoStore> store = DominoStore::Instance();
    if (!store || !store->HasBoard()) {
        return false;
    }
    // The text goes in as an argument, so that braces within it are not read as format fields.
    Log::Info("{}", store->Board().LogBoardActions());
    return true;
}

std::vector<ConsoleOption> ConsoleOptions()
{
    using enum LocalizationKeyEnum;
    const CoinRewardInfo gift{.Coins = 10, .Source = RewardSourceType::Daily};
    // The values are strings because a reminder saves them so. With these scores its text reads
    // "You are in front 60 to 50. Finish him!", and the mode "0" is turned back into a DominoMode
    // when the reminder is opened.
    const OrderedMap<FieldType, std::string> leadingMatch{{FieldType::P1Score, "60"},
                                                          {FieldType::P2Points, "50"},
                                                          {FieldType::P2Name, "Robin"},
                                                          {FieldType::P2Country, "UK"},
                                                          {FieldType::DominoMode, "0"}};
    // Functions without arguments go in as they are. A lambda puts off the reading of values as
    // well as the call: "Clear Coins" asks for the balance when it runs, not when the list is
    // built.
    return {
        {"Add 100 Coins", [] { Player::AddCoins(100); }},
        {"Add 1000 Coins", [] { Player::AddCoins(1000); }},
        {"Clear Coins", [] { Player::UseCoins(Player::Coins()); }},
        {"Win Game", Dispatching(GameDebugOverrideEndGame{.Win = true})},
        {"Lose Game", Dispatching(GameDebugOverrideEndGame{.Win = false})},
        {"End Round Win", Dispatching(GameOverrideEndRound{.Win = true})},
        {"End Round Lose", Dispatching(GameOverrideEndRound{.Win = false})},
        {"Stop Ads", StopAds},
        {"Start Ads", [] { Hawk::ToggleAds(true); }},
        {"Start Gift", Dispatching(NavigateEvent{.ScreenID = ScreenID::CoinReward, .Payload = gift})},
        {"LogBoard", LogBoardIfAny},
        {"Log FCM Token", LogPushToken},
        {"Send AIWonRematch", OfferingReminder(NotificationType::AIWonRematch, {{FieldType::DominoMode, "0"}})},
        {"Send ContinueWinningRematch", OfferingReminder(NotificationType::ContinueWinningRematch, leadingMatch)},
        {"Show invite friend", Queueing(NavigateEvent{.ScreenID = ScreenID::InviteFriend})},
        {"Show Invite reward", Queueing(NavigateEvent{.ScreenID = ScreenID::InviteReward, .Payload = 2})},
        {"Show Internal Notification", Queueing(ShowNotification{.Description = YOU_WON})},
        {"Show Spinning Wheel", Queueing(NavigateEvent{.ScreenID = ScreenID::SpinningWheel})},
        {"Reset Spinning Wheel", Hawk::StartSpinner},
        {"Reset Google Consent", ConsentGate::ResetConsentInformation},
        {"Add 10 Reveals", [] { Player::AddRevealUses(10); }},
        {"Open Missions", Queueing(NavigateEvent{.ScreenID = ScreenID::Missions})},
        {"Set Default Theme", Queueing(ChangeUIThemeEvent{.ThemeName = "DefaultTheme"})},
        {"Set New Theme", Queueing(ChangeUIThemeEvent{.ThemeName = "NewUITheme"})},
        {"Set Missions Complete", MissionManager::DebugSetMissionsComplete},
        {"Start New Missions", MissionManager::DebugStartNewRandomMissions},
        {"Add 10 Experience", ShowingExperience(10)},
        {"Add 50 Experience", ShowingExperience(50)},
        {"Add 500 Experience", ShowingExperience(500)},
        {"Trigger RegisterScore", Queueing(RegisteredScore{.MatchType = MatchType::RemoteRandom, .Winner = true})},
        {"MSGBOX", Dispatching(ShowMessageBoxEvent{.MessageText = LEAVE_GAME_CONFIRMATION,
                                                   .OkButtonText = CANCEL,
                                                   .CancelButtonText = EXIT,
                                                   .ForceCancel = true})},
    };
}

} // namespace Pipstone
