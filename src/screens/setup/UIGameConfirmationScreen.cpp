/*
 * Offers a plain start, or a choice between continuing and starting anew when a valid save exists
 * for the mode. Opening with GameParams fills the labels and looks up the save. Each of the three
 * choices then waits for the opening to end, requests the close and runs its action, which works
 * from the parameters and state that Show kept.
 */
#include "screens/setup/UIGameConfirmationScreen.h"

#include "screens/setup/MatchStart.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

struct ModeTexts {
    LocalizationKeyEnum Name;
    LocalizationKeyEnum Summary;
};

// Indexed by the numeric value of DominoMode, so the rows must follow the order of that enum. A
// value past the last row makes at() throw.
constexpr std::array<ModeTexts, 3> TextsByMode{{{LocalizationKeyEnum::DRAW, LocalizationKeyEnum::DRAW_INFO},
                                                {LocalizationKeyEnum::BLOCK, LocalizationKeyEnum::BLOCK_INFO},
                                                {LocalizationKeyEnum::ALLFIVES, LocalizationKeyEnum::ALLFIVES_INFO}}};

} // namespace

PIPSTONE_COMPONENT(UIGameConfirmationScreen);

void UIGameConfirmationScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_CloseButton->Clicked.Connect(this, &UIGameConfirmationScreen::RequestClose);
    OnceOpened(*m_StartButton, &UIGameConfirmationScreen::NewGame);
    OnceOpened(*m_ContinueButton, &UIGameConfirmationScreen::ContinueGame);
    OnceOpened(*m_NewGameButton, &UIGameConfirmationScreen::NewGameWhenContinueIsAvailable);
}

/// Navigation is dropped while a screen opens, which would scrap the save and start nothing.
void UIGameConfirmationScreen::OnceOpened(Button& button, void (UIGameConfirmationScreen::*action)())
{
    button.Clicked.Connect(this, [this, action] {
        // The three choice buttons share this handle, so a second press on any of them is ignored
        // while the first is still waiting.
        if (m_Choice.IsRunning()) {
            return;
        }
        m_Choice = Run([this, action]() -> Task<> {
            co_await WaitUntil([this] { return State() != UIScreenState::Opening; });
            // The wait also ends if the screen left the opening state for something other than
            // Opened, such as closing; the press is then dropped.
            if (State() == UIScreenState::Opened) {
                AudioManager::MenuClick();
                RequestClose();
                (this->*action)();
            }
        });
    });
}

void UIGameConfirmationScreen::OnBeginOpen(int layer, const std::any& payload)
{
    // Runs before the base class begins the opening, so the right view is already active by then.
    if (const auto* params = std::any_cast<GameParams>(&payload)) {
        Show(*params);
    }
    UIAnimatedScreen::OnBeginOpen(layer, payload);
}

void UIGameConfirmationScreen::Show(const GameParams& params)
{
    m_GameParams = params;
    m_GameState = GlobalStore::Instance().StateManager().GetState(params.DominoMode);
    // A state can be present and still not be offered, when it is invalid or the parameters are
    // not of a saved kind.
    const bool canContinue = GameStateManager::IsSavedKind(params) && m_GameState && m_GameState->IsValid();

    const ModeTexts& texts = TextsByMode.at(static_cast<std::size_t>(params.DominoMode));
    m_HeaderLabel->SetLocalizedText(texts.Name);
    m_ModeIntroLabel->SetLocalizedText(texts.Summary);
    m_StartGameView->SetActive(!canContinue);
    m_ContinueGameView->SetActive(canContinue);
    if (canContinue) {
        m_ContinueInfoLabel->SetLocalizedText(LocalizationKeyEnum::CONTINUE_INFO, m_GameState->P1TotalScore,
                                              m_GameState->P2TotalScore);
    }
}

void UIGameConfirmationScreen::RequestClose()
{
    UIAnimatedScreen::RequestClose();
    AudioManager::CloseClick();
}

void UIGameConfirmationScreen::ContinueGame()
{
    // value() throws on an empty state. The continue view is active only when Show found a valid
    // one.
    Dispatcher::Dispatch(ContinueGameEvent{.DominoMode = m_GameState.value().DominoMode});
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Game, .Payload = *m_GameState});
}

void UIGameConfirmationScreen::NewGameWhenContinueIsAvailable()
{
    // Dispatched ahead of NewGame, so the old game is given up before the new one is announced.
    Dispatcher::Dispatch(OnOldGameScrappedEvent{.DominoMode = m_GameParams.DominoMode});
    NewGame();
}

void UIGameConfirmationScreen::NewGame()
{
    // Matches of any type but LocalSingle go through the lobby, which receives the parameters as
    // its payload.
    if (m_GameParams.MatchType == MatchType::LocalSingle) {
        StartMatch(m_GameParams);
    } else {
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Lobby, .Payload = m_GameParams});
    }
}

} // namespace Pipstone
