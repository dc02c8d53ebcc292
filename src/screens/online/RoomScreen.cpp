/*
 * Carries a room screen from its request to the lobby, or to a failure message. Requests go out
 * after the profile upload, and the answer comes back through OnMatchStart or OnMatchStartFailed.
 * A valid match leads to OpenLobby, which replaces this screen. m_IsLoading records whether this
 * screen has the loading blocker to lift, and OpenLobby gives that duty away before the screen
 * closes.
 */
#include "screens/online/RoomScreen.h"

#include "base/Log.h"
#include "framework/navigation/NavigationStore.h"
#include "online/match/FirebaseCommunicator.h"
#include "screens/online/ProfileUpload.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

/// The bound on a screen's opening, after which the blocker goes whatever happened.
constexpr Seconds LongestOpening = 3s;

/// Lifts the blocker once the screen that follows is open over this one, so that this one never shows bright again
/// on the way out.
Task<> LiftLoadingOnceOpen(ScreenID next)
{
    co_await WaitUntil(
        [next] {
            const NavigationStore& navigation = *NavigationStore::Instance();
            return !navigation.IsScreenActive(next) || navigation.ActiveScreen()->State() != UIScreenState::Opening;
        },
        LongestOpening);
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = false});
}

} // namespace

RoomScreen::RoomScreen(std::string startedEvent, std::string canceledEvent)
    : m_StartedEvent(std::move(startedEvent)), m_CanceledEvent(std::move(canceledEvent))
{}

void RoomScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_BackButton->Clicked.Connect(this, &RoomScreen::RequestClose);
}

void RoomScreen::RequestClose()
{
    // A press while the screen is still opening or already closing does nothing, so one visit
    // counts at most one cancel here.
    if (State() == UIScreenState::Opened) {
        UIAnimatedScreen::RequestClose();
        AudioManager::CloseClick();
        FirebaseAnalytics::LogEvent(m_CanceledEvent);
    }
}

void RoomScreen::OnBeginClose()
{
    // Tasks go first, so that a request still waiting for the upload is not sent after the room
    // has been left.
    CancelTasks();
    SetLoading(false);
    FirebaseMatchHandler::Instance()->LeaveRoom();
    UIAnimatedScreen::OnBeginClose();
}

// The request is held by value, since it is called only after the upload, when the caller's lambda
// may no longer exist.
Task<> RoomScreen::SendWithCurrentProfile(std::function<void()> request)
{
    co_await UploadPendingChanges();
    request();
}

void RoomScreen::SetLoading(bool isLoading)
{
    // The event is sent only on a change, so repeated calls with the same value are harmless.
    if (std::exchange(m_IsLoading, isLoading) != isLoading) {
        Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = isLoading});
    }
}

void RoomScreen::OnMatchStart(const MatchParams& matchParams)
{
    const std::optional<DominoMode> mode = EnumFromNumber<DominoMode>(matchParams.Mode);
    // The mode arrives as a number. One that names no DominoMode ends the connection and takes the
    // same path as any failed match.
    if (!mode) {
        FirebaseCommunicator::Instance().Close();
        OnMatchStartFailed(MatchMakerResult::AccessFailed);
        return;
    }
    Run(OpenLobby({.MatchType = MatchType::RemoteFriend, .DominoMode = *mode, .MatchParams = matchParams}));
}

void RoomScreen::OnMatchStartFailed(MatchMakerResult result)
{
    SetLoading(false);
    Log::Warning("OnMatchStartFailed {}", EnumName(result));
    ShowFailure(result);
}

Task<> RoomScreen::OpenLobby(GameParams params)
{
    // The match may start while this screen is still opening, and the lobby waits until that is
    // over.
    co_await WaitUntil([this] { return State() == UIScreenState::Opened; });
    FirebaseAnalytics::LogEvent(m_StartedEvent);
    // The blocker outlives this screen, which begins to close as the lobby opens.
    const bool isLoading = std::exchange(m_IsLoading, false);
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Lobby, .Payload = params, .InPlaceOfActive = true});
    if (isLoading) {
        // An application task, because this screen cancels its own as it closes.
        ApplicationTasks().Run(LiftLoadingOnceOpen(ScreenID::Lobby));
    }
}

} // namespace Pipstone
