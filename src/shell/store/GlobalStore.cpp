/*
 * Listens to events from the whole game and turns them into saved match state, player records,
 * owed rewards and analytics. `OnDispatch` receives each event, `Apply` picks the one handler that
 * fits, and observers are told afterwards. The account to be paid for a match is noted in
 * `m_MatchAccount` when the match starts, resumes or restarts, and is used again when rounds and
 * the match end. Analytics that need the Firebase bridge check its state first in the helpers at
 * the top.
 */
#include "shell/store/GlobalStore.h"

#include "ads/reports/AdjustManager.h"
#include "ads/toolkit/AdsManager.h"
#include "base/EnumNames.h"
#include "config/Hawk.h"
#include "engine/Display.h"
#include "framework/localization/LocalizationManager.h"
#include "online/backend/FirebaseBridge.h"
#include "platform/Device.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/device/InternetChecker.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// File times count from the year 1601.
constexpr Ticks FileTimeEpochTicks = 504'911'232'000'000'000;

// These words become part of event names, so changing one splits the figures. Any kind other than
// Ai and Faker is reported as "Human".
const char* AnalyticsName(EAdvType adversary)
{
    if (adversary == EAdvType::Ai) {
        return "AI";
    }
    return adversary == EAdvType::Faker ? "Fake" : "Human";
}

PendingNotification ReminderToContinue(const Board& board)
{
    const int own = board.Player1().TotalScore();
    const int other = board.Player2().TotalScore();
    PendingNotification reminder(NotificationType::ContinueEventRematch);
    // A tie keeps the type set above. Scores of 120 to 80 give the winning reminder, and 80 to 120
    // the losing one.
    if (own != other) {
        reminder.SetNotificationType(own > other ? NotificationType::ContinueWinningRematch
                                                 : NotificationType::ContinueLosingRematch);
    }
    // The mode travels as its number, so renumbering the enum would change what an already saved
    // reminder means.
    reminder.AddField(FieldType::DominoMode, std::to_string(static_cast<int>(board.DominoMode())));
    reminder.AddField(FieldType::P1Score, std::to_string(own));
    reminder.AddField(FieldType::P2Points, std::to_string(other));
    return reminder;
}

bool IsBridgeInitialized()
{
    return FirebaseBridge::State() == FirebaseStateType::Initialized;
}

// Does nothing until the bridge is ready. It is called again whenever the network status changes.
void SetConnectionProperty()
{
    if (IsBridgeInitialized()) {
        FirebaseAnalytics::SetUserProperty("USER_CONNECTION_STATUS",
                                           InternetChecker::HasInternet() ? "ONLINE" : "OFFLINE");
    }
}

// Only the user property depends on the bridge's state; the two revenue reports are sent on either
// way.
void ReportRevenue(const UserLVTChangedData& paid)
{
    if (IsBridgeInitialized()) {
        AnalyticsManager::SetUserProperty("LVT", std::to_string(paid.LVT));
    }
    AnalyticsManager::LogLVTFirebase({.AdValue = paid.ammount,
                                      .CurrencyCode = paid.currency,
                                      .Precision = paid.precisionInt,
                                      .AdUnit = paid.adUnit,
                                      .Network = paid.network});
    AdjustManager::LogRevenue(paid.ammount, paid.currency, "admob_sdk");
}

void ReportSession()
{
    if (Hawk::SessionCount() == 1 && IsBridgeInitialized()) {
        // Turns a tick count into file time by taking away the ticks up to 1601. A clock reading
        // of exactly `FileTimeEpochTicks` would be reported as 0.
        FirebaseAnalytics::SetUserProperty("FIRST_SESSION_TIMESTAMP",
                                           std::to_string(Clock::UtcTicks() - FileTimeEpochTicks));
    } else if (Hawk::SessionCount() == 10) {
        FirebaseAnalytics::LogEvent("User_10_sessions");
    }
}

} // namespace

void GlobalStore::Initialize()
{
    m_Tasks.Run([this]() -> Task<> {
        // The store can be created before the configuration is ready, so everything that reads
        // `Hawk` waits here. Loading the player is started as a separate task and not awaited, so
        // the session report does not depend on its finishing.
        co_await WaitUntil(Hawk::Initialized);
        m_Tasks.Run(Player::Initialize());
        ReportSession();
    });
    m_LanguageChanges = LocalizationManager::Instance()->RegisterCallback([this] { OnLanguageChanged(); });
    SetConnectionProperty();
    AdsManager::OnUserLVTChanged().Connect(this, ReportRevenue);
}

void GlobalStore::OnDispatch(const FluxEvent& action)
{
    // A save is not passed on as it is: observers get a reminder built from the saved board
    // instead.
    if (const auto* save = action.As<SaveGameStateEvent>()) {
        m_StateManager.SaveState(*save->Board, save->BetweenRounds, save->Round, save->Elapsed);
        EmitChanges(OnNotificationSet{.Notification = ReminderToContinue(*save->Board)});
    } else if (action.HasMark<IGlobalEvent>()) {
        // The state is updated first, so observers that look at the store on hearing of the event
        // see the result. Events without the global mark are ignored.
        Apply(action);
        EmitChanges(action);
    }
}

void GlobalStore::Apply(const FluxEvent& action)
{
    if (const auto* start = action.As<StartGameEvent>()) {
        OnGameStarted(start->GameParams);
    } else if (const auto* ended = action.As<GameEndedEvent>()) {
        OnGameEnded(*ended);
    } else if (const auto* round = action.As<RoundEndedEvent>()) {
        // Counts towards the account noted for the match. Signing in does not change that note, so
        // a match in progress keeps its payee.
        OwedRewards::CountRound(*round, MatchAccount());
    } else if (const auto* resumed = action.As<ContinueGameEvent>()) {
        // A resumed match was registered when it began, so only the payee is noted anew and
        // nothing is charged.
        m_MatchAccount = OwedRewards::PayeeNow();
        FirebaseAnalytics::LogEvent(fmt::format("GameContinued_{0}", EnumName(resumed->DominoMode)));
    } else if (const auto* scrapped = action.As<OnOldGameScrappedEvent>()) {
        m_StateManager.RegisterGameEnd(scrapped->DominoMode);
        Player::RegisterGameScrapped(scrapped->DominoMode);
    } else if (action.Is<OnSignedIn>()) {
        m_Tasks.Run(Player::OnSignedIn());
    } else if (const auto* restart = action.As<OnGameRestartEvent>()) {
        // A match played again is an ordinary one, even after the tutorial: the match store drops the script.
        GameParams params = restart->GameParams;
        // Changes a copy; the event that observers receive afterwards keeps its own value.
        params.Tutorial = false;
        m_MatchAccount = OwedRewards::PayeeNow();
        m_StateManager.RegisterGameStart(params);
        FirebaseAnalytics::LogEvent(restart->Rematch ? "GameRematch" : "GameRestart");
    } else if (action.Is<OnNetStatusChangedEvent>()) {
        SetConnectionProperty();
    }
}

void GlobalStore::OnGameStarted(const GameParams& params)
{
    m_MatchAccount = OwedRewards::PayeeNow();
    // Of the match types, only this one costs coins at the start.
    if (params.MatchType == MatchType::RemoteRandom) {
        Player::UseCoins(Hawk::MatchConfig().MatchCost);
    }
    m_StateManager.RegisterGameStart(params);

    const std::string mode = EnumName(params.DominoMode);
    // Everything but a match against Ai counts as online, Faker included. One start logs four
    // events, from the most detailed to the plain total, and a fifth in fast mode.
    FirebaseAnalytics::LogEvent(params.AdvType == EAdvType::Ai ? "GameStarted_Offline" : "GameStarted_Online");
    FirebaseAnalytics::LogEvent(fmt::format("GameStarted_{0}_{1}", mode, AnalyticsName(params.AdvType)));
    FirebaseAnalytics::LogEvent(fmt::format("GameStarted_{0}", mode));
    FirebaseAnalytics::LogEvent("GameStarted");
    if (params.FastMode) {
        FirebaseAnalytics::LogEvent("GameStarted_FastMode");
    }
}

void GlobalStore::OnGameEnded(const GameEndedEvent& ended)
{
    // The result is registered before the rewards are counted and before the total of wins is read
    // below.
    m_StateManager.RegisterGameEnd(ended);
    OwedRewards::CountMatch(ended, MatchAccount());

    // Exact matches, so a total of 4 logs nothing.
    if (const int wins = Player::TotalWins(); wins == 3 || wins == 10) {
        FirebaseAnalytics::LogEvent(fmt::format("Completed_{}_victories", wins));
    }
    FirebaseAnalytics::LogEvent("GameEnded");
    if (ended.FastMode) {
        FirebaseAnalytics::LogEvent("GameEnded_FastMode");
    }
    // For a won match against Ai the name ends in `_vsAI_Won`.
    FirebaseAnalytics::LogEvent(fmt::format("GameEnded_{}_vs{}_{}", EnumName(ended.Mode), AnalyticsName(ended.EndedAdv),
                                            ended.PlayerWon ? "Won" : "Lost"));
    AdjustManager::OnGameEnded();
}

void GlobalStore::OnLanguageChanged()
{
    // Stored before the event goes out, so an observer that asks `Hawk` gets the new language.
    Hawk::SetLanguageCode(LocalizationManager::Instance()->CurrentLanguageCode());
    EmitChanges(OnLanguageChangedEvent{});
}

// Starts with a line break, so it can be appended directly to other text.
std::string GlobalStore::SystemInfo()
{
    return fmt::format("\r\nDevice Model: {}\nDevice Name: {}\nOS: {}\nMemory Size: {}\nGraphics: {}\n",
                       Device::Model(), Device::Name(), Device::OperatingSystem(), Device::MemoryMegabytes(),
                       Display::GraphicsName());
}

} // namespace Pipstone
