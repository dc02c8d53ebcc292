/*
 * Adds the close button and its optional click to animated screens, and wraps a task in the
 * loading panel.
 */
#include "screens/widgets/MenuScreen.h"

#include "base/Log.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

void MenuScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    // RequestClose is virtual, so a subclass that overrides it also handles this button.
    m_CloseButton->Clicked.Connect(this, &MenuScreen::RequestClose);
}

void MenuScreen::RequestClose()
{
    UIAnimatedScreen::RequestClose();
    if (m_CloseSound == CloseSound::Click) {
        AudioManager::CloseClick();
    }
}

Task<bool> WhileLoading(Task<bool> work)
{
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = true});
    bool succeeded = false;
    try {
        succeeded = co_await work;
    } catch (const std::exception& error) {
        // Caught here so that the dispatch below still hides the panel; the result stays false.
        Log::Exception(error);
    }
    Dispatcher::Dispatch(ToggleLoadingPanelEvent{.Show = false});
    co_return succeeded;
}

} // namespace Pipstone
