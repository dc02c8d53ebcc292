/*
 * Sends the events that move between the table and the screens above it.
 */
#include "table/screens/MatchNavigation.h"

#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/events/GameEvents.h"

namespace Pipstone {

Task<> OpenOverTable(ScreenID screenID)
{
    // At most one back request goes out per frame, and only while the active screen is `Opened`;
    // `continue` still awaits the next frame through the loop's step.
    for (const NavigationStore& navigation = *NavigationStore::Instance();; co_await NextFrame()) {
        if (!navigation.ActiveScreen() || navigation.ActiveScreen()->State() != UIScreenState::Opened) {
            continue;
        }
        if (navigation.IsScreenActive(ScreenID::Game)) {
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = screenID});
            co_return;
        }
        Dispatcher::Dispatch(NavigateBackEvent{});
    }
}

void LeaveMatch()
{
    // The resignation is dispatched first, and the trip home is queued.
    Dispatcher::Dispatch(GameResigned{});
    Dispatcher::QueueEvent(NavigateMainScreenEvent{});
}

} // namespace Pipstone
