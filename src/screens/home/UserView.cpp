/*
 * Copies the player's profile onto the card's widgets whenever Refresh is called, and makes the
 * card a way to the user screen where it has a button for that.
 */
#include "screens/home/UserView.h"

#include "framework/flux/Dispatcher.h"
#include "framework/navigation/NavigationEvents.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

void UserView::OnCreate()
{
    // The button is optional, so a card laid out without one still works and simply cannot be
    // clicked.
    if (const Ref<SceneObject> button = Object()->TryFind("ProfileButton")) {
        button->GetOrAddComponent<Button>()->Clicked.Connect(this, [] {
            AudioManager::MenuClick();
            Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::User});
        });
    }
}

void UserView::Refresh()
{
    m_Portrait->Show(Player::PortraitID(), Player::Country());
    m_NameLabel->SetText(Player::Name());
    m_LevelLabel->SetText(std::to_string(Player::Level()));
    LevelManager::SetLabelXP(*m_ExpLabel, Player::Experience());
    m_ExpBarAnimator->SetFloat("Blend", LevelManager::GetProgressForExp(Player::Experience()));
}

} // namespace Pipstone
