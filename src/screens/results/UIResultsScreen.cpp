/*
 * Shows the outcome of the match in the store and carries the rematch exchange between the two
 * players. While open, the screen observes the store, and Refresh turns its events into calls for
 * offers, answers and requests. A request from this side runs against a time-out, and one from the
 * opponent becomes a question box guarded by m_QuestionStands. Agreement from either side ends in
 * StartRematch, which closes the screen and restarts the match with the same parameters.
 */
#include "screens/results/UIResultsScreen.h"

#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "match/store/DominoStore.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

// Longer than the fifteen seconds the rematch panel counts down from, so its label can rest at 0
// for about five seconds before the request ends.
constexpr Seconds AnswerTimeout = 20s;

} // namespace

// Dereferences the store without a test, so the store must exist whenever a results screen uses
// it.
DominoStore& UIResultsScreen::Match()
{
    return *DominoStore::Instance();
}

bool UIResultsScreen::PlayerWon()
{
    return Match().Winner() == BoardPlayerType::Player1;
}

// Answers whether to show the missions now and records a yes, so ask only when ready to act on it.
// With the every-game option off, the first call with completed missions returns true and later
// ones false.
bool UIResultsScreen::TakeMissionsView()
{
    const MissionConfig& config = Hawk::MissionConfig();
    const bool isDue = MissionManager::HasCompletedMissions() && config.AutoViewEnabled &&
                       (config.AutoViewEveryGameEnabled || !Hawk::HasAutoSeenMission());
    Hawk::HasAutoSeenMission() |= isDue;
    return isDue;
}

void UIResultsScreen::OnBeginOpen(int layer, const std::any& payload)
{
    ShowOutcome();
    Match().RegisterObserver(this);
    UIAnimatedScreen::OnBeginOpen(layer, payload);
}

void UIResultsScreen::ShowOutcome()
{
    if (PlayerWon()) {
        AudioManager::PlayClip(AudioType::Cornet);
    }
    m_Outcome->SetBool("WonGame", PlayerWon());

    const DominoStore& match = Match();
    m_P1Portrait->Show(Player::PortraitID(), Player::Country());
    if (match.AdvType() == EAdvType::Ai) {
        m_P2Portrait->ShowComputer();
    } else {
        m_P2Portrait->Show(match.P2PortraitID(), match.P2Country());
    }
    m_P1NameLabel->SetText(Player::Name());
    m_P2NameLabel->SetText(match.P2Name());
    m_P2ScoreLabel->SetText(std::to_string(match.Player2().TotalScore()));
    m_P1ScoreLabel->SetText(std::to_string(match.Player1().TotalScore()));
    m_RoundsWonValueLabel->SetText(std::to_string(match.Player1().Victories()));
    m_TotalRoundsValueLabel->SetText(std::to_string(match.RoundScore().Round));
}

void UIResultsScreen::OnBeginClose()
{
    Match().UnregisterObserver(this);
    // Ends a pending request before the tasks are cancelled, because the time-out that would have
    // closed the rematch panel is about to go with them.
    EndRematchRequest();
    m_WhileOpen.CancelAll();
    UIAnimatedScreen::OnBeginClose();
}

void UIResultsScreen::Refresh(const FluxEvent& event)
{
    UIAnimatedScreen::Refresh(event);
    if (event.Is<GameAdvCanRematch>()) {
        OnAdversaryCanRematch();
    } else if (const auto* answer = event.As<GameAdvRematchAnswer>()) {
        // Requests that the subclass does not want to hear are dropped here without an answer.
        OnRematchAnswer(answer->Accepted);
    } else if (event.Is<GameAdvRematchRequest>() && HearsRematchRequests()) {
        OnRematchRequest();
    }
}

std::function<bool()> UIResultsScreen::LapsesWith(Subject subject)
{
    // What this screen says is about the match that it shows, and has no place over the next one.
    return [screen = Ref<UIResultsScreen>(this), subject] {
        // A hidden screen still counts as open, so a message survives while another screen covers
        // this one. The reference is tested first, as the box may ask after the screen has gone.
        const bool isOpen =
            screen && screen->State() != UIScreenState::Closing && screen->State() != UIScreenState::Closed;
        return !isOpen || (subject == Subject::OpponentsOffer && !screen->m_QuestionStands);
    };
}

void UIResultsScreen::ShowMessage(LocalizationKeyEnum text)
{
    Dispatcher::QueueEvent(ShowMessageBoxEvent{.MessageText = text, .HasLapsed = LapsesWith(Subject::Screen)});
}

void UIResultsScreen::RequestRematch()
{
    // A second press while waiting neither restarts the time-out nor sends another request.
    if (IsRematchRequested()) {
        return;
    }
    m_RematchTimeout = m_WhileOpen.RunAfter(AnswerTimeout, [this] {
        Dispatcher::QueueEvent(ClosePanelEvent{.PanelID = PanelID::Rematch});
        // The other device hears a no, which takes its question away: a late yes cannot start a match there alone.
        Dispatcher::QueueEvent(GameLocalRematchAnswer{.Accepted = false});
        ShowMessage(LocalizationKeyEnum::ADVERSARY_REMATCH_TIMEOUT);
    });
    Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Rematch});
    Dispatcher::QueueEvent(GameLocalRematchRequest{});
}

// Does nothing without a pending request, so callers need not check first.
void UIResultsScreen::EndRematchRequest()
{
    if (IsRematchRequested()) {
        m_RematchTimeout.Cancel();
        Dispatcher::QueueEvent(ClosePanelEvent{.PanelID = PanelID::Rematch});
    }
}

void UIResultsScreen::OnRematchAnswer(bool accepted)
{
    if (!accepted && !IsRematchRequested()) {
        // Unasked, a no is the opponent taking the offer back after waiting in vain, or a late answer to this side's
        // own offer, whose end the player has seen already. A late yes, though, started a match over there.
        if (std::exchange(m_QuestionStands, false)) {
            ShowMessage(LocalizationKeyEnum::REMATCH_TIMEOUT);
        }
        return;
    }
    // Cancels the time-out first, or it could still report a missing answer after this one was
    // handled.
    EndRematchRequest();
    if (!CanRematch()) {
        ShowMessage(LocalizationKeyEnum::REMATCH_TIMEOUT);
    } else if (accepted) {
        StartRematch(Answer::NotOwed);
    } else {
        ShowMessage(LocalizationKeyEnum::ADVERSARY_REMATCH_REFUSED);
    }
}

void UIResultsScreen::OnRematchRequest()
{
    if (IsRematchRequested()) {
        // Both have asked, so neither needs an answer.
        EndRematchRequest();
        StartRematch(Answer::NotOwed);
        return;
    }
    // Set before the box is queued, because LapsesWith treats an offer without a standing question
    // as lapsed.
    m_QuestionStands = true;
    Dispatcher::QueueEvent(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::ADVERSARY_REMATCH_REQUEST,
                                               .OkAction = IfAlive(this, &UIResultsScreen::OnRematchAccepted),
                                               .CancelAction = IfAlive(this, &UIResultsScreen::OnRematchRefused),
                                               .HasLapsed = LapsesWith(Subject::OpponentsOffer)});
}

void UIResultsScreen::OnRematchRefused()
{
    // Cleared so that a later no from the opponent does not bring up a time-out message for a
    // question already settled.
    m_QuestionStands = false;
    Dispatcher::Dispatch(GameLocalRematchAnswer{.Accepted = false});
}

void UIResultsScreen::OnRematchAccepted()
{
    if (!std::exchange(m_QuestionStands, false)) {
        // Taken back while the box was going, which the player has been told.
        return;
    }
    if (CanRematch()) {
        StartRematch(Answer::Owed);
    } else {
        ShowMessage(LocalizationKeyEnum::REMATCH_TIMEOUT);
    }
}

void UIResultsScreen::StartRematch(Answer answer)
{
    // Agreement can arrive more than once, for example from both sides, but only one restart runs
    // at a time. It runs among the application's tasks because closing this screen cancels the
    // screen's own, and the restart has to outlast that.
    if (!m_Restart.IsRunning()) {
        m_Restart = ApplicationTasks().Run(CloseAndRestart(this, answer));
    }
}

// Brings a covered screen back to the front, waits until it is open, then closes it and restarts.
// It holds a reference and tests it after each frame, since the screen may go away during the
// wait.
Task<> UIResultsScreen::CloseAndRestart(Ref<UIResultsScreen> screen, Answer answer)
{
    while (screen && (screen->State() == UIScreenState::Hidden || screen->State() == UIScreenState::Opening)) {
        // The store ignores this until the screen on top is fully open.
        if (screen->State() == UIScreenState::Hidden) {
            Dispatcher::Dispatch(NavigateBackEvent{});
        }
        co_await NextFrame();
    }
    // A screen already closing or closed gets no restart, as the player has left the match.
    if (!screen || screen->State() != UIScreenState::Opened) {
        co_return;
    }
    screen->RequestClose();
    // Only an accepted question from the opponent is owed a yes, and it goes out before the
    // restart event.
    if (answer == Answer::Owed) {
        Dispatcher::Dispatch(GameLocalRematchAnswer{.Accepted = true});
    }
    Dispatcher::Dispatch(OnGameRestartEvent{.Rematch = true, .GameParams = Match().GameParams()});
}

} // namespace Pipstone
