#pragma once

#include "engine/Puppeteer.h"
#include "framework/navigation/NavigationEvents.h"
#include "support/GameTest.h"

namespace Pipstone {

/// Makes the first start stay on the home screen. Call it before start-up.
void SwitchTutorialOff();

/// The whole game, started offline and without the tutorial, and standing on the home screen.
class StartedGameTest : public GameTest {
protected:
    StartedGameTest();

    /// Runs start-up up to the home screen, as after a `Restart`.
    static void Launch();
    /// Goes online with the server at that address, and waits until the game has signed in and has nothing left to
    /// upload.
    static void SignInOn(const std::string& serverUrl);

    /// Steps until the screen is on top and fully open.
    [[nodiscard]] static bool Reaches(ScreenID screen, Seconds limit = 10s);
    static void Open(ScreenID screen, std::any payload = {});
    /// Taps the named object, and lets a transition pass.
    static void Tap(std::string_view name);

    static bool Shows(std::string_view name);
    /// The text of the topmost visible object of that name; empty when there is none.
    static std::string TextOf(std::string_view name);
};

} // namespace Pipstone
