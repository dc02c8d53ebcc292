/*
 * Two observers of the global store that deal with menu backgrounds. One sets the backdrop again
 * when the chosen theme changes; the other shows a tip until it is pressed or the backgrounds page
 * opens.
 */
#include "screens/settings/MenuBackground.h"

#include "base/Log.h"
#include "config/Hawk.h"
#include "engine/Display.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {

void BackgroundSelector::OnCreate()
{
    GlobalStore::Instance().RegisterObserver(this);
}

void BackgroundSelector::Refresh(const FluxEvent& fluxEvent)
{
    // An empty event passes, so a refresh without a cause sets the backdrop too.
    if (fluxEvent && !fluxEvent.Is<OnScreenBackgroundThemeChanged>()) {
        return;
    }
    const Sprite background = ThemeDatabase::SelectedMenuBackground().GetBackground();
    if (!background) {
        Log::Error("Background not found");
    }
    Display::SetBackdrop(background);
}

void BackgroundTipBallon::Initialize()
{
    // The flag is read and set in one step, so later calls find it true and keep the balloon
    // hidden and unregistered.
    const bool hasSeen = std::exchange(Hawk::HasSeenNewBackgroundMessage(), true);
    Object()->SetActive(!hasSeen);
    if (!hasSeen) {
        GlobalStore::Instance().RegisterObserver(this);
        m_Area->Pressed.Connect(this, [this](const PointerEvent&) { Hide(); });
    }
}

void BackgroundTipBallon::Refresh(const FluxEvent& fluxEvent)
{
    if (fluxEvent.Is<OpenedBackgroundsMenu>()) {
        Hide();
    }
}

void BackgroundTipBallon::Hide()
{
    Object()->SetActive(false);
    GlobalStore::Instance().UnregisterObserver(this);
}

} // namespace Pipstone
