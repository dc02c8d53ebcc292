/*
 * Offers a new game, an online game or the way home after a match that had no stake. Opening sets
 * up the new-game button for the kind of match just played and, for a local one, queues a
 * reminder. Two seconds after the screen is open it may lead to the missions, then reports that a
 * rematch is possible. The home, online and back actions leave through InnerClose, while a new
 * game goes through the base class's rematch code.
 */
#include "screens/results/UINoBetGameResultsScreen.h"

#include "match/store/DominoStore.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

PIPSTONE_COMPONENT(UINoBetGameResultsScreen);

void UINoBetGameResultsScreen::OnCreate()
{
    UIResultsScreen::OnCreate();
    m_HomeButton->Clicked.Connect(this, [this] { InnerClose(Afterwards::StayHome); });
    m_NewGameButton->Clicked.Connect(this, &UINoBetGameResultsScreen::StartNewGame);
    m_PlayOnlineButton->Clicked.Connect(this, [this] { InnerClose(Afterwards::PlayOnline); });
}

void UINoBetGameResultsScreen::OnBeginOpen(int layer, const std::any& payload)
{
    const bool isLocal = Match().MatchType() == MatchType::LocalSingle;
    m_HomeButton->SetInteractable(true);
    // A local game can be repeated at once. In other matches the button waits for the opponent,
    // and OnAdversaryCanRematch can show it later.
    m_NewGameButton->SetActive(isLocal || Match().P2CanRematch());
    m_NewGameButtonLabel->SetLocalizedText(isLocal ? LocalizationKeyEnum::NEW_GAME : LocalizationKeyEnum::ROOM_REMATCH);
    if (isLocal) {
        // The types are named from the computer's side, so a win for the player picks
        // AILostRematch.
        PendingNotification reminder(PlayerWon() ? NotificationType::AILostRematch : NotificationType::AIWonRematch);
        reminder.AddField(FieldType::DominoMode, std::to_string(static_cast<int>(Match().DominoMode())));
        Dispatcher::QueueEvent(OnNotificationSet{.Notification = std::move(reminder)});
    }
    UIResultsScreen::OnBeginOpen(layer, payload);
}

void UINoBetGameResultsScreen::OnOpenFinished()
{
    WhileOpen().RunAfter(2s, [] {
        // TakeMissionsView is asked second, so other matches do not use up the automatic view.
        if (Match().AdvType() == EAdvType::Ai && TakeMissionsView()) {
            Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::Missions});
        }
        Dispatcher::QueueEvent(GameCanRematch{});
    });
}

void UINoBetGameResultsScreen::OnBackButtonPress()
{
    if (!IsRematchRequested()) {
        InnerClose(Afterwards::StayHome);
    }
}

void UINoBetGameResultsScreen::OnAdversaryCanRematch()
{
    m_NewGameButton->SetActive(true);
}

void UINoBetGameResultsScreen::InnerClose(Afterwards afterwards)
{
    // Presses that come while the screen is opening, covered or closing are dropped.
    if (State() != UIScreenState::Opened) {
        return;
    }
    Dispatcher::Dispatch(OnGameClosedEvent{});
    AudioManager::CloseClick();
    m_HomeButton->SetInteractable(false);
    if (afterwards == Afterwards::PlayOnline) {
        Dispatcher::Dispatch(AutomaticNewOnlineGame{.Mode = Match().DominoMode()});
    }
    Dispatcher::QueueEvent(NavigateMainScreenEvent{});
}

void UINoBetGameResultsScreen::StartNewGame()
{
    // A friend has to agree first. Otherwise nobody is waiting for an answer, so the restart
    // begins directly.
    if (Match().MatchType() == MatchType::RemoteFriend) {
        RequestRematch();
    } else {
        StartRematch(Answer::NotOwed);
    }
}

} // namespace Pipstone
