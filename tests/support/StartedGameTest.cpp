/*
 * Brings the game to its open main screen, offline and without the tutorial, and gives tests the
 * means to drive it from there. Actions dispatch an event or tap an object and then step frames,
 * and questions look at the active screen or the visible objects. A test that needs an account
 * calls `SignInOn` after the start.
 */
#include "support/StartedGameTest.h"

#include "config/Hawk.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "platform/FirebaseAuth.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "shell/startup/Bootstrap.h"

namespace Pipstone {

void SwitchTutorialOff()
{
    Hawk::Initialize(RemoteFetch::No);
    Hawk::TutorialConfig().ShouldShow = false;
    // Saved before `Launch`, so that start-up finds the tutorial already off.
    Hawk::Save();
}

StartedGameTest::StartedGameTest()
{
    SwitchTutorialOff();
    Launch();
}

void StartedGameTest::Launch()
{
    Reachability::Force(false);
    Bootstrap::Launch();
    // A failed expectation is recorded but does not stop the test.
    EXPECT_TRUE(Reaches(ScreenID::Main));
    Step(0.6s);
}

void StartedGameTest::SignInOn(const std::string& serverUrl)
{
    // The address is in place before the network appears, so that the first connection already
    // goes to it.
    Settings::Set("Server", serverUrl);
    Reachability::Force(true);
    // A user alone is not enough: the player's data must have been dealt with too.
    EXPECT_TRUE(StepUntil([] { return FirebaseAuth::CurrentUser() && !Player::HasPendingData(); }));
    Step(2s);
}

bool StartedGameTest::Reaches(ScreenID screen, Seconds limit)
{
    return StepUntil(
        [screen] {
            const Ref<UIScreen> active = NavigationStore::Instance()->ActiveScreen();
            // A screen becomes active before it has finished opening, so both are asked.
            return active && active->ID() == screen && active->State() == UIScreenState::Opened;
        },
        limit);
}

void StartedGameTest::Open(ScreenID screen, std::any payload)
{
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = screen, .Payload = std::move(payload)});
    EXPECT_TRUE(Reaches(screen));
}

void StartedGameTest::Tap(std::string_view name)
{
    Puppeteer::Tap(name);
    Step(0.4s);
}

bool StartedGameTest::Shows(std::string_view name)
{
    return std::ranges::count(Puppeteer::VisibleObjects(), name, &VisibleObject::Name) > 0;
}

std::string StartedGameTest::TextOf(std::string_view name)
{
    std::string text;
    for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
        if (object.Name == name) {
            // The last object of that name wins. An empty result can mean a blank text or no such
            // object, which `Shows` tells apart.
            text = object.Text;
        }
    }
    return text;
}

} // namespace Pipstone
