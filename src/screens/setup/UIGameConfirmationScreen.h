/*
 * Declares the confirmation screen, which binds its widgets by object name and keeps the payload's
 * parameters and the matching save between opening and the player's choice.
 */
#pragma once

#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "match/events/GameParams.h"
#include "match/store/GameState.h"

namespace Pipstone {

/// Asks whether to continue the saved match or to start anew. Its payload is the new match's `GameParams`.
class UIGameConfirmationScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::GameConfirmation; }
    void RequestClose() override;

private:
    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;

    void Show(const GameParams& params);
    // Connects a button to an action that runs only once the screen is fully open, after its close
    // has been requested.
    void OnceOpened(Button& button, void (UIGameConfirmationScreen::*action)());
    void ContinueGame();
    void NewGameWhenContinueIsAvailable();
    void NewGame();

    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<Button> m_StartButton = Bind<Button>("StartButton");
    Ref<Button> m_ContinueButton = Bind<Button>("ContinueButton");
    Ref<Button> m_NewGameButton = Bind<Button>("NewGameButton");
    Ref<MultiLabel> m_HeaderLabel = Bind<MultiLabel>("Title");
    Ref<MultiLabel> m_ModeIntroLabel = Bind<MultiLabel>("ModeIntroLabel");
    Ref<SceneObject> m_StartGameView = Bind("StartGameView");
    Ref<SceneObject> m_ContinueGameView = Bind("ContinueGameView");
    Ref<MultiLabel> m_ContinueInfoLabel = Bind<MultiLabel>("ContinueInfoLabel");
    GameParams m_GameParams;
    // Empty when the mode has no stored state. Replaced whenever Show runs.
    std::optional<GameState> m_GameState;
    // Runs from a press until its action has been carried out or dropped.
    TaskHandle m_Choice;
};

} // namespace Pipstone
