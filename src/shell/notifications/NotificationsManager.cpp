/*
 * Schedules a local reminder when the player leaves the app, and turns the opening of one into a
 * match. Events of the application store supply the candidate; losing the focus stamps, saves and
 * schedules it, unless the last one is too recent. The stamp doubles as the payload, by which an
 * opened reminder is matched with the saved one. A task then waits for the home screen and enters
 * a match that suits the reminder's type, and while it runs no other is started.
 */
#include "shell/notifications/NotificationsManager.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/rules/Seeds.h"
#include "platform/LocalNotifications.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

constexpr std::string_view FileName = "notify";
/// A reminder gives up rather than start a match long after its click.
constexpr Seconds NavigationPatience = 30s;

// A missing field and an empty one look the same here, so RematchWithFaker asks for the name and
// the country with Contains.
std::string FieldOf(const PendingNotification& notification, FieldType field)
{
    const std::string* value = notification.Data().Find(field);
    return value ? *value : "";
}

std::string TextOf(const PendingNotification& notification)
{
    const std::string name = FieldOf(notification, FieldType::P2Name);
    // Only the two texts about a leading side use this. Scores of 60 and 50 give "60 to 50".
    const std::string score =
        FieldOf(notification, FieldType::P1Score) + " to " + FieldOf(notification, FieldType::P2Points);
    switch (notification.NotificationType()) {
    case NotificationType::OnlineLostRematch:
        return name + " is online. Do you want a rematch?";
    case NotificationType::OnlineWonRematch:
        return name + " is in the lobby. Want to join him?";
    case NotificationType::AILostRematch:
        return "Mr. Robot wants a rematch. Can you beat him again?";
    case NotificationType::AIWonRematch:
        return "Show Mr. Robot how good you are. Play now!";
    case NotificationType::ContinueWinningRematch:
        return "You are in front " + score + ". Finish him!";
    case NotificationType::ContinueLosingRematch:
        return "Mr. Robot is winning " + score + ". Can you comeback?";
    case NotificationType::ContinueEventRematch:
        // Leaves for the text after the switch, which speaks of a tie.
        break;
    }
    return "The game is tied. Use your skills to win!";
}

/// True once the home screen is ready to be left. It is asked for again whenever a prompt gets in between.
Task<bool> ReachMainScreen()
{
    const Ref<NavigationStore> navigation = NavigationStore::Instance();
    // A screen that is active but not yet opened does not count, so no navigation is asked for in
    // the middle of a transition.
    const auto isSettled = [navigation] {
        return navigation->ActiveScreen() && navigation->ActiveScreen()->State() == UIScreenState::Opened;
    };
    // Each round starts with a wait of 100 ms, so the patience of 30 seconds allows about 300
    // looks at most.
    for (const Seconds limit = Clock::GameTime() + NavigationPatience; Clock::GameTime() < limit;) {
        co_await Delay(100ms);
        if (isSettled() && !navigation->IsScreenActive(ScreenID::Main)) {
            // Being sent home is not yet success. A later round must find the main screen opened,
            // with no loading panel over it.
            Dispatcher::Dispatch(NavigateMainScreenEvent{});
        } else if (isSettled() && !navigation->IsPanelActive(PanelID::Loading)) {
            co_return true;
        }
    }
    co_return false;
}

/// The lobby seats the computer under the name of the earlier opponent.
Task<> RematchWithFaker(PendingNotification notification, DominoMode mode)
{
    const std::optional<int> points = ParseNumber(FieldOf(notification, FieldType::P2Points));
    const std::optional<int> portrait = ParseNumber(FieldOf(notification, FieldType::P2Avatar));
    // The wait comes first in the condition, so a reminder with missing or unreadable fields still
    // takes the player to the home screen and stops there.
    if (!co_await ReachMainScreen() || !points || !portrait || !notification.Data().Contains(FieldType::P2Name) ||
        !notification.Data().Contains(FieldType::P2Country)) {
        co_return;
    }
    const MatchParams match{.IsPlayer1 = true,
                            .P2Name = FieldOf(notification, FieldType::P2Name),
                            .P2Country = FieldOf(notification, FieldType::P2Country),
                            .P2Portrait = *portrait,
                            .P2Points = *points,
                            .Timestamp = Clock::LocalTicks(),
                            .Mode = static_cast<int>(mode),
                            .MaxScore = Hawk::GetAIMaxScore(mode),
                            .TurnMaxTime = 40,
                            .Seed = SeedGenerator::Generate()};
    // Two times travel along: the match's own is the present moment, while FakerDateTicks is the
    // moment at which the reminder was made.
    const GameParams params{.MatchType = MatchType::RemoteRandom,
                            .DominoMode = mode,
                            .AdvType = EAdvType::Faker,
                            .MatchParams = match,
                            .FakerRematch = true,
                            .FakerDateTicks = notification.Timestamp()};
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Lobby, .Payload = params});
}

Task<> StartNewLocalGame(DominoMode mode, std::function<void(DominoMode)> startComputerMatch)
{
    // Without a starter the player is still taken to the home screen, and nothing more happens.
    if (co_await ReachMainScreen() && startComputerMatch) {
        Log::Info("Attempting to start new local game");
        startComputerMatch(mode);
    }
}

Task<> ContinueGame(DominoMode mode)
{
    // Tested before the wait, because ReachMainScreen would take a player who is already in a
    // match out of it.
    if (NavigationStore::Instance()->IsScreenActive(ScreenID::Game) || !co_await ReachMainScreen()) {
        co_return;
    }
    // Looked up after the wait, as the saved match may have changed in the meantime. Without a
    // valid one the player stays on the home screen.
    const std::optional<GameState> state = GlobalStore::Instance().StateManager().GetState(mode);
    if (state && state->IsValid()) {
        Dispatcher::Dispatch(ContinueGameEvent{.DominoMode = mode});
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Game, .Payload = *state});
    }
}

// The arguments are taken by value because the task outlives the call. It may wait for many
// seconds, and a reminder created meanwhile overwrites the stored one.
Task<> EnterMatch(PendingNotification notification, DominoMode mode, std::function<void(DominoMode)> startComputerMatch)
{
    using enum NotificationType;
    switch (notification.NotificationType()) {
    case OnlineLostRematch:
    case OnlineWonRematch:
        co_await RematchWithFaker(notification, mode);
        break;
    case AILostRematch:
    case AIWonRematch:
        co_await StartNewLocalGame(mode, std::move(startComputerMatch));
        break;
    case ContinueWinningRematch:
    case ContinueLosingRematch:
    case ContinueEventRematch:
        co_await ContinueGame(mode);
        break;
    }
}

} // namespace

void NotificationPersistantData::SetPendingNotification(Pipstone::PendingNotification notification)
{
    PendingNotification = std::move(notification);
    // The notification must be stamped before it comes here, since CreatePush measures its pause
    // from this copy of the stamp.
    LastSentTimestamp = PendingNotification.Timestamp();
    Save();
}

void NotificationPersistantData::Describe(JsonArchive& json)
{
    // These names are the keys of the saved file. Under a changed name, an earlier reminder would
    // no longer be found.
    json.Field("_PendingNotification", PendingNotification);
    json.Field("_LastSentTimestamp", LastSentTimestamp);
}

void NotificationsManager::OnCreate()
{
    m_Data = NotificationPersistantData::Load(FileName);
    GlobalStore::Instance().RegisterObserver(this);
    // The window got its focus before this component was there to hear of it.
    LocalNotifications::CancelAll();
}

void NotificationsManager::Refresh(const FluxEvent& fluxEvent)
{
    if (const auto* candidate = fluxEvent.As<OnNotificationSet>()) {
        // A candidate is only remembered here. Each new one replaces the last, so the reminder
        // speaks of the latest state before the player left.
        m_CurrentPendingNotification = candidate->Notification;
    }
}

void NotificationsManager::Update()
{
    // Asked on every update; an empty payload means that no reminder has been opened.
    if (const std::string payload = LocalNotifications::TakeOpenedPayload(); !payload.empty()) {
        ProcessPayload(payload);
    }
}

void NotificationsManager::OnFocus(bool focused)
{
    // Regaining the focus withdraws the reminders but leaves m_Data alone. The one whose opening
    // brought the player back can therefore still be matched, and the pause before the next keeps
    // counting.
    focused ? LocalNotifications::CancelAll() : CreatePush();
}

void NotificationsManager::CreatePush()
{
    const NotificationsConfig& config = Hawk::NotificationsConfig();
    const Ticks now = Clock::LocalTicks();
    // CreationTimeoutMin is compared with hours: at 4, a reminder made 3 hours ago holds this one
    // back. The candidate is then kept for the next time the focus is lost.
    if (!m_CurrentPendingNotification ||
        SaturatingSubtract(now, m_Data.LastSentTimestamp) / TicksPerHour < config.CreationTimeoutMin) {
        return;
    }
    PendingNotification notification = *m_CurrentPendingNotification;
    // Used up, so leaving again schedules nothing until the game offers a new candidate.
    m_CurrentPendingNotification.reset();
    notification.SetTimestamp(now);
    // Saved before it is scheduled, because the reminder may be opened in a later run, which knows
    // only what the file holds.
    m_Data.SetPendingNotification(notification);

    FirebaseAnalytics::LogEvent("LPushSent");
    FirebaseAnalytics::LogEvent(fmt::format("LPushSent_{0}", EnumName(notification.NotificationType())));
    // The due time is in UTC, while the payload repeats the local stamp and serves only to
    // recognise the reminder. An IntervalSec of 3600 makes it due an hour from now.
    LocalNotifications::Schedule({.Title = "Pipstone",
                                  .Text = TextOf(notification),
                                  .Due = Clock::UtcTicks() + (config.IntervalSec * TicksPerSecond),
                                  .Payload = std::to_string(now)});
}

void NotificationsManager::ProcessPayload(const std::string& payload)
{
    const PendingNotification& stored = m_Data.PendingNotification;
    // A stamp of 0 means that nothing was ever scheduled, so it must not match a payload of "0". A
    // payload that is not a number gives an empty optional, which equals no stamp. An opening that
    // arrives while an earlier one is still being carried out is dropped.
    if (stored.Timestamp() == 0 || ParseNumber<Ticks>(payload) != stored.Timestamp() || m_Opening.IsRunning()) {
        return;
    }
    // A missing or unreadable mode becomes -1. Without a valid mode the reminder is neither
    // counted as opened nor acted on.
    const std::optional<DominoMode> mode =
        EnumFromNumber<DominoMode>(ParseNumber(FieldOf(stored, FieldType::DominoMode)).value_or(-1));
    if (!mode) {
        return;
    }
    // A double keeps parts of a minute: 90 seconds are logged as 1.5.
    const auto elapsed = static_cast<double>(SaturatingSubtract(Clock::LocalTicks(), stored.Timestamp()));
    FirebaseAnalytics::LogEvent("LPushOpened", {{"TimeElapsedMinutes", elapsed / TicksPerMinute}});
    FirebaseAnalytics::LogEvent(fmt::format("LPushOpened_{0}", EnumName(stored.NotificationType())));
    // The task is kept in m_Opening so that the test above can tell whether it is still running.
    m_Opening = Run(EnterMatch(stored, *mode, m_StartComputerMatch));
}

} // namespace Pipstone
