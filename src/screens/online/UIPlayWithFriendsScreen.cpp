/*
 * Leads to the screens that create or join a private room, and to the rules. Both room buttons go
 * through MakeWayFor, which asks for a signed-in user and then puts the chosen screen in place of
 * this one.
 */
#include "engine/widgets/Controls.h"
#include "framework/navigation/UIScreen.h"
#include "platform/FirebaseAuth.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

/// Offers to create a private room or to join one.
class UIPlayWithFriendsScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::PlayWithFriends; }

    // The back button is connected to this override, so its closing sound comes from here.
    void RequestClose() override
    {
        UIAnimatedScreen::RequestClose();
        AudioManager::CloseClick();
    }

private:
    void OnCreate() override
    {
        UIAnimatedScreen::OnCreate();
        m_BackButton->Clicked.Connect(this, &UIPlayWithFriendsScreen::RequestClose);
        m_CreateButton->Clicked.Connect(this, [this] { MakeWayFor(ScreenID::CreateRoom); });
        m_JoinButton->Clicked.Connect(this, [this] { MakeWayFor(ScreenID::JoinRoom); });
        m_RulesButton->Clicked.Connect(this, [] {
            AudioManager::MenuClick();
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Rules});
        });
    }

    void MakeWayFor(ScreenID roomScreen)
    {
        AudioManager::MenuClick();
        // Without a user the screen stays where it is. With one, a tap while the screen is not
        // fully opened makes its click and starts no navigation.
        if (!FirebaseAuth::CurrentUser()) {
            Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::UNABLE_CONNECT});
        } else if (State() == UIScreenState::Opened) {
            // Played here because the replacement does not go through RequestClose above.
            AudioManager::CloseClick();
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = roomScreen, .InPlaceOfActive = true});
        }
    }

    Ref<Button> m_BackButton = Bind<Button>("CloseButton");
    Ref<Button> m_CreateButton = Bind<Button>("CreateRoomButton");
    Ref<Button> m_JoinButton = Bind<Button>("JoinRoomButton");
    Ref<Button> m_RulesButton = Bind<Button>("RulesButton");
};

PIPSTONE_COMPONENT(UIPlayWithFriendsScreen);

} // namespace Pipstone
