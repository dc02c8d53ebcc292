/*
 * Works out at opening what the player is owed, shows it, and hands it over step by step once the
 * screen is fully open. PrepareScreen runs the steps in order: missions, payout, level
 * announcement, then the rematch offers. The amounts owed live in fields that are zeroed as they
 * are paid, so closing can settle whatever the steps had not reached without paying twice. Until
 * the sequence ends, m_CanClose holds back the home, continue and back actions.
 */
#include "screens/results/UIBetGameResultsScreen.h"

#include "base/EnumNames.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "match/store/DominoStore.h"
#include "platform/CrashReporter.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/device/InternetChecker.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

// Counted in ticks, two minutes' worth, so that it compares directly with differences between
// LocalTicks values.
constexpr Ticks MaxRematchTimeoutMinutes = 2 * TicksPerMinute;
constexpr Seconds RematchButtonLife = 180s;

// Records how far PrepareScreen has come, so a logged exception carries the last step reached.
void MarkStep(const char* step)
{
    CrashReporter::SetCustomKey("prepare_screen_step", step);
}

// Queues a notification with enough about the opponent to propose a rematch later. It expects the
// match to have its MatchParams set.
void LeaveReminder(const DominoStore& match, bool won)
{
    PendingNotification reminder(won ? NotificationType::OnlineWonRematch : NotificationType::OnlineLostRematch);
    reminder.AddField(FieldType::DominoMode, std::to_string(static_cast<int>(match.DominoMode())));
    reminder.AddField(FieldType::P2Name, match.P2Name());
    reminder.AddField(FieldType::P2Country, match.P2Country());
    reminder.AddField(FieldType::P2Avatar, std::to_string(match.P2PortraitID()));
    reminder.AddField(FieldType::P2Points, std::to_string(match.GameParams().MatchParams.value().P2Points));
    Dispatcher::QueueEvent(OnNotificationSet{.Notification = std::move(reminder)});
}

} // namespace

PIPSTONE_COMPONENT(UIBetGameResultsScreen);

void UIBetGameResultsScreen::OnCreate()
{
    UIResultsScreen::OnCreate();
    m_HomeButton->Clicked.Connect(this, &UIBetGameResultsScreen::OnHomeClicked);
    m_ContinueButton->Clicked.Connect(this, &UIBetGameResultsScreen::OnNewGameClicked);
    m_RematchButton->Clicked.Connect(this, &UIBetGameResultsScreen::OnBeginRematch);
}

void UIBetGameResultsScreen::OnBeginOpen(int layer, const std::any& payload)
{
    m_HasCompletedMissions = MissionManager::HasCompletedMissions();
    // Read before any experience is paid, because AnnounceLevel compares the later level with it.
    m_OnOpenPlayerLevel = Player::Level();
    m_RematchReadyDate = Clock::LocalTicks();
    m_CanClose = false;
    m_Closing = false;
    ShowRewards();
    LeaveReminder(Match(), PlayerWon());

    // Continue stays disabled until OfferRematch, so it cannot be used while the payout is
    // running. Rematch stays hidden until the opponent is known to be able to play again.
    m_ContinueButton->SetInteractable(false);
    m_RematchButton->SetActive(false);
    m_RematchButton->SetInteractable(true);
    UIResultsScreen::OnBeginOpen(layer, payload);
}

void UIBetGameResultsScreen::ShowRewards()
{
    const MatchConfig& config = Hawk::MatchConfig();
    // A loser earns experience only if at least one round was counted, and a negative config value
    // counts as zero.
    const int consolation = Match().RoundScore().Round > 0 ? std::max(config.OnLossMatchXpReward, 0) : 0;
    // With a match cost of 100, a winner is owed 200 and reads +200, while a loser is owed nothing
    // and reads -100.
    m_CoinsOwed = PlayerWon() ? SaturatingMultiply(config.MatchCost, 2) : 0;
    // Kept from the opening on, so that coins and experience go to the same payee however late
    // they are paid.
    m_Staker = GlobalStore::Instance().MatchAccount();
    m_ExperienceOwed = PlayerWon() ? config.OnWinMatchXpReward : consolation;

    m_CoinsValueLabel->SetText(PlayerWon() ? fmt::format("+{0}", m_CoinsOwed) : fmt::format("-{0}", config.MatchCost));
    m_XpValueLabel->SetText(fmt::format("+{0}", m_ExperienceOwed));
    m_XpContainer->SetActive(PlayerWon() || consolation > 0);
    m_AdButton->SetFields(Match().Winner(), m_Staker);
}

void UIBetGameResultsScreen::OnOpenFinished()
{
    WhileOpen().Run(PrepareScreen());
}

Task<> UIBetGameResultsScreen::PrepareScreen()
{
    MarkStep("start");
    CrashReporter::SetCustomKey("has store inst", DominoStore::InstanceExists() ? "true" : "false");
    Object()->SetField("interactable", false);
    try {
        co_await ViewMissions();
        co_await PayOut();
        co_await AnnounceLevel();
        OfferRematch();
        // Comes after OfferRematch, so the buttons are already set when a simulated request
        // arrives.
        BotRematch();
        MarkStep("finalizing");
    } catch (const std::exception& error) {
        // A failed step ends the sequence but not the screen: the lines below still run, so the
        // player can leave.
        CrashReporter::SetCustomKey("error_message", error.what());
        CrashReporter::LogException(error);
    }
    // A screen that is covered or closing at this point stays non-interactable.
    Object()->SetField("interactable", State() == UIScreenState::Opened);
    m_CanClose = true;
}

Task<> UIBetGameResultsScreen::ViewMissions()
{
    MarkStep("checking_missions");
    CrashReporter::SetCustomKey("has_completed_missions", std::string(BoolText(m_HasCompletedMissions)));
    CrashReporter::SetCustomKey("auto_view_enabled", std::string(BoolText(Hawk::MissionConfig().AutoViewEnabled)));
    // The order of the tests matters: TakeMissionsView marks the automatic view as used, so it is
    // asked only when there were completed missions at opening.
    if (!m_HasCompletedMissions || !TakeMissionsView()) {
        // A mission left unclaimed holds back no rematch; only a missions screen about to show does.
        m_HasCompletedMissions = false;
        co_return;
    }
    co_await Delay(1s);
    // The payload tells the missions screen that a new level is announced here.
    Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::Missions, .Payload = true});
    // The navigation is only queued, so this first waits for the screen to be covered. If that
    // does not happen within a second, the next wait ends at once, as the screen is still open,
    // and the sequence goes on.
    co_await WaitUntil([this] { return State() == UIScreenState::Hidden; }, 1s);
    m_HasCompletedMissions = false;
    co_await WaitUntil([this] { return State() == UIScreenState::Opened; });
    // The payout is still to come, so input is locked again after the return.
    Object()->SetField("interactable", false);
}

// A winner waits one second, sees the coins for two, then gets the experience after two more, five
// seconds in all. A loser with experience due waits two and a half, and a loser without any skips
// the whole step.
Task<> UIBetGameResultsScreen::PayOut()
{
    MarkStep("checking_winner");
    CrashReporter::SetCustomKey("winner", EnumName(Match().Winner()));
    CrashReporter::SetCustomKey("match_type", EnumName(Match().MatchType()));
    if (PlayerWon()) {
        MarkStep("processing_winner");
        co_await Delay(1s);
        Dispatcher::Dispatch(OnCoinAnimation{.Amount = m_CoinsOwed, .Delay = 1000, .SourceAnchor = m_CoinSource});
        co_await Delay(2s);
        MarkStep("adding coins");
        PayCoins();
        MarkStep("adding xp");
    } else if (m_ExperienceOwed > 0) {
        MarkStep("processing_loser");
        co_await Delay(500ms);
    } else {
        co_return;
    }
    // Copies the amount before PayExperience sets the field to zero.
    const OnExpGained gain{.Xp = m_ExperienceOwed, .Sources = {m_XpContainer}, .AutoClose = true};
    Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Level, .Payload = gain});
    co_await Delay(2s);
    PayExperience();
}

Task<> UIBetGameResultsScreen::AnnounceLevel()
{
    MarkStep("checking_level");
    CrashReporter::SetCustomKey("player_level", std::to_string(Player::Level()));
    CrashReporter::SetCustomKey("on_open_level", std::to_string(m_OnOpenPlayerLevel));
    // Opened at level 4 and now at 5, the player is sent to the level-up screen; with no change
    // nothing happens. It therefore has to follow PayOut.
    if (Player::Level() != m_OnOpenPlayerLevel) {
        co_await Delay(2s);
        Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::LevelUp});
    }
}

void UIBetGameResultsScreen::OfferRematch()
{
    MarkStep("setting_buttons");
    m_ContinueButton->SetInteractable(true);
    m_RematchButton->SetActive(Match().P2CanRematch());
    Dispatcher::QueueEvent(GameCanRematch{});
}

void UIBetGameResultsScreen::BotRematch()
{
    MarkStep("checking_bot_rematch");
    CrashReporter::SetCustomKey("adv_type", EnumName(Match().AdvType()));
    CrashReporter::SetCustomKey("match_end_type", EnumName(Match().MatchEndType()));
    // A chance of 30 lets draws from 0 to 29 through.
    if (Match().AdvType() == EAdvType::Faker && Match().MatchEndType() == MatchEndType::Normal &&
        Random::Range(0, 101) < Hawk::MatchConfig().FakerRematchChance) {
        WhileOpen().RunAfter(Seconds(Random::Range(2, 4)), [] {
            // Tested after the delay, not before: a match that ended 70 seconds ago gets no
            // request. The event is the one a real opponent's request arrives as, so Refresh
            // handles both the same way.
            if (Clock::LocalTicks() - Match().EndedDate() <= TicksPerMinute && InternetChecker::HasInternet()) {
                Dispatcher::QueueEvent(GameAdvRematchRequest{});
            }
        });
    }
}

void UIBetGameResultsScreen::PayCoins()
{
    if (m_CoinsOwed > 0) {
        // The field is zeroed before the coins are given, so a second call, such as the one in
        // OnBeginClose, pays nothing.
        OwedRewards::GiveCoins(std::exchange(m_CoinsOwed, 0), m_Staker);
    }
}

void UIBetGameResultsScreen::PayExperience()
{
    if (m_ExperienceOwed > 0) {
        OwedRewards::GiveExperience(std::exchange(m_ExperienceOwed, 0), m_Staker);
    }
}

void UIBetGameResultsScreen::OnBeginClose()
{
    // A rematch can cut the payout short.
    PayCoins();
    PayExperience();
    m_Closing = true;
    UIResultsScreen::OnBeginClose();
}

bool UIBetGameResultsScreen::CanRematch() const
{
    // At 119 seconds a rematch is still possible, at 120 it is not. OnAdversaryCanRematch starts
    // the count again.
    return Clock::LocalTicks() - m_RematchReadyDate < MaxRematchTimeoutMinutes;
}

bool UIBetGameResultsScreen::HearsRematchRequests() const
{
    // A simulated opponent is heard only within the rematch window. A real one is heard later too,
    // and the player who accepts is then told that time has run out.
    return !m_HasCompletedMissions && !m_Closing && State() == UIScreenState::Opened &&
           (CanRematch() || Match().AdvType() != EAdvType::Faker);
}

void UIBetGameResultsScreen::OnAdversaryCanRematch()
{
    if (CanRematch()) {
        m_RematchReadyDate = Clock::LocalTicks();
        m_RematchButton->SetActive(true);
        m_RematchButton->SetInteractable(true);
        WhileOpen().RunAfter(RematchButtonLife, [this] { m_RematchButton->SetInteractable(false); });
    }
}

void UIBetGameResultsScreen::OnBeginRematch()
{
    m_RematchButton->SetInteractable(false);
    RequestRematch();
    FirebaseAnalytics::LogEvent("GameRematch");
}

void UIBetGameResultsScreen::OnBackButtonPress()
{
    // While a request awaits its answer, the back button does nothing.
    if (!IsRematchRequested()) {
        InnerClose();
    }
}

void UIBetGameResultsScreen::OnHomeClicked()
{
    AnalyticsManager::LogEvent("GAME_RESULTS_HOME");
    InnerClose();
}

void UIBetGameResultsScreen::OnNewGameClicked()
{
    // OfferRematch enables this button, and PrepareScreen sets m_CanClose without waiting in
    // between, so InnerClose will not refuse a press made here.
    if (!m_Closing) {
        Dispatcher::Dispatch(AutomaticNewOnlineGame{.Mode = Match().DominoMode()});
        OnHomeClicked();
    }
}

void UIBetGameResultsScreen::InnerClose()
{
    // The exchange runs only when closing is allowed. An attempt during the payout thus leaves
    // m_Closing false and does not block a later one.
    if (!m_CanClose || std::exchange(m_Closing, true)) {
        return;
    }
    AudioManager::CloseClick();
    m_ContinueButton->SetInteractable(false);
    Dispatcher::Dispatch(OnGameClosedEvent{});
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
}

} // namespace Pipstone
