/*
 * Runs the wand from tap to result. A tap leads to the dialog for no uses left, to the tutorial,
 * or straight to the reveal, which plays the animation and then queues a request. The answer comes
 * back as a match event, and only then is a use charged. One flag spans the time from the start of
 * the reveal to that answer and blocks a second use meanwhile.
 */
#include "table/extras/PowerUpManager.h"

#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "platform/CrashReporter.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

constexpr std::string_view On = "On";
constexpr Seconds PauseAfterDialog = 1s;

} // namespace

PIPSTONE_COMPONENT(PowerUpManager);

void PowerUpManager::OnCreate()
{
    // Stays hidden until GameInitEvent, when the match type is read from the store.
    Object()->SetActive(false);
    PutAway();
    TableObserver::OnCreate();

    m_PowerButton->Clicked.Connect(this, &PowerUpManager::OnPowerClick);
    m_TutorialCloseButton->Clicked.Connect(this, &PowerUpManager::CloseTutorial);
    m_CloseNoWandButton->Clicked.Connect(this, &PowerUpManager::CloseNoWands);
    m_StoreButton->Clicked.Connect(this, [] { Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::Shop}); });
    m_AdButton->OnRewardCallback.Connect(this, &PowerUpManager::OnAdRewardReceived);
}

void PowerUpManager::OnEvent(const FluxEvent& event)
{
    // A fault here must not keep the event from the rest of the table.
    int step = 0;
    try {
        FollowMatch(event, step);
    } catch (const std::exception& error) {
        // The step reached is reported under this key, so 21 points to the charging of a use and
        // 22 to the count after it.
        CrashReporter::SetCustomKey("Line", std::to_string(step));
        CrashReporter::LogException(error);
    }
}

void PowerUpManager::FollowMatch(const FluxEvent& event, int& step)
{
    if (event.Is<GameInitEvent>()) {
        step = 11;
        Object()->SetActive(m_Store->MatchType() == MatchType::LocalSingle);
        step = 12;
        ShowCount();
    } else if (const auto* result = event.As<GameAdvRevealResult>()) {
        step = 21;
        m_ActivatingPowerUP = false;
        if (result->Revealed) {
            Player::OnRevealUsed();
        }
        step = 22;
        ShowCount();
    } else if (event.Is<GameRevealUpdated>()) {
        step = 3;
        ShowCount();
    } else if (event.Is<GameShowRoundResults>()) {
        PutAway();
    }
}

void PowerUpManager::ShowCount()
{
    m_CountLabel->SetText(std::to_string(Player::RevealUses()));
    // With a use in hand, the dialog about having none no longer applies.
    if (Player::RevealUses() > 0) {
        m_NoWandsAnimator->SetBool(On, false);
    }
}

bool PowerUpManager::CanUse() const
{
    return !m_ActivatingPowerUP && m_Store->GameActive() && !m_Store->RoundFinished() && IsLocalTurn();
}

void PowerUpManager::OnPowerClick()
{
    AudioManager::MenuClick();
    // Checked before logging too, so taps that can do nothing are not counted as wand clicks.
    if (CanUse()) {
        AnalyticsManager::LogEvent(AnalyticsEvent::WAND_CLICK);
        OnPowerUse();
    }
}

void PowerUpManager::OnPowerUse()
{
    // Checked again because the ad reward arrives here after a pause, in which the turn or the
    // round may have ended. The granted use is then kept for later.
    if (!CanUse()) {
        return;
    }
    if (Player::RevealUses() <= 0) {
        m_NoWandsAnimator->SetBool(On, true);
    } else if (Hawk::HasSeenWandTutorial()) {
        BeginReveal(0s);
    } else {
        m_TutorialAnimator->SetBool(On, true);
    }
}

void PowerUpManager::CloseTutorial()
{
    AudioManager::MenuClick();
    m_TutorialAnimator->SetBool(On, false);
    Hawk::HasSeenWandTutorial() = true;
    Hawk::ScheduleSave();
    BeginReveal(PauseAfterDialog);
}

void PowerUpManager::CloseNoWands()
{
    AudioManager::MenuClick();
    m_NoWandsAnimator->SetBool(On, false);
}

void PowerUpManager::OnAdRewardReceived()
{
    Player::AddRevealUses(1);
    m_NoWandsAnimator->SetBool(On, false);
    AnalyticsManager::LogEvent(AnalyticsEvent::WAND_REWARDED);
    RunAfter(PauseAfterDialog, [this] { OnPowerUse(); });
}

void PowerUpManager::BeginReveal(Seconds delay)
{
    // The last reveal may still be waiting to hide its wand.
    CancelTasks();
    // Set before the delay starts, so the button is already blocked while a dialog closes.
    m_ActivatingPowerUP = true;
    Run(DoReveal(delay));
}

// With a delay of 1 s, the wand appears at 1 s, the request goes out at 4 s and the wand is hidden
// at 5 s.
Task<> PowerUpManager::DoReveal(Seconds delay)
{
    co_await Delay(delay);
    AnalyticsManager::LogEvent(AnalyticsEvent::WAND_USED);
    m_WandAnimation->Object()->SetActive(true);
    m_WandAnimation->Play("Wave");
    co_await Delay(3s);
    Dispatcher::QueueEvent(GameAdvReveal{});
    co_await Delay(1s);
    m_WandAnimation->Object()->SetActive(false);
}

void PowerUpManager::PutAway()
{
    // A cancelled reveal never gets to hide its wand or to ask for a result, so the lines below
    // reset the flag and the wand themselves.
    CancelTasks();
    m_ActivatingPowerUP = false;
    m_WandAnimation->Stop();
    m_WandAnimation->Object()->SetActive(false);
    m_TutorialAnimator->SetBool(On, false);
    m_NoWandsAnimator->SetBool(On, false);
}

} // namespace Pipstone
