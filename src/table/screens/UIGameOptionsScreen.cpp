/*
 * Wires up the pause menu's buttons once, when the screen is created. The menu changes nothing in
 * the match itself: it closes, opens another screen, or asks for a confirmation that carries
 * `LeaveMatch` with it.
 */
#include "engine/widgets/Controls.h"
#include "framework/navigation/UIScreen.h"
#include "shell/audio/AudioManager.h"
#include "table/screens/MatchNavigation.h"

namespace Pipstone {

/// The pause menu: continue, read the rules, or leave the match.
class UIGameOptionsScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::GameOption; }

    // The sound belongs to the request and not to the button, so whatever closes the menu through
    // here is heard.
    void RequestClose() override
    {
        UIAnimatedScreen::RequestClose();
        AudioManager::CloseClick();
    }

private:
    void OnCreate() override
    {
        UIAnimatedScreen::OnCreate();
        m_ContinueButton->Clicked.Connect(this, &UIGameOptionsScreen::RequestClose);
        m_RulesButton->Clicked.Connect(this, [] {
            AudioManager::MenuClick();
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Rules});
        });
        // Nothing is resigned by this tap. `LeaveMatch` is only handed over as the action of the
        // box's OK button.
        m_HomeButton->Clicked.Connect(this, [] {
            AudioManager::MenuClick();
            Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::LEAVE_GAME_CONFIRMATION,
                                                     .ForceCancel = true,
                                                     .OkAction = LeaveMatch});
        });
    }

    Ref<Button> m_ContinueButton = Bind<Button>("ContinueButton");
    Ref<Button> m_RulesButton = Bind<Button>("RulesButton");
    Ref<Button> m_HomeButton = Bind<Button>("HomeButton");
};

PIPSTONE_COMPONENT(UIGameOptionsScreen);

} // namespace Pipstone
