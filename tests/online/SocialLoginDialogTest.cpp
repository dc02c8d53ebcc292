/*
 * Drives the social login dialog with simulated typing, taps and the back key, and checks the
 * result that reaches the caller. The fixture starts the login as a task and leaves it waiting on
 * the open dialog. Each test then acts on that dialog and steps the game, so that the task can
 * finish and fill in the shared result.
 */
#include "online/screens/SocialLoginDialog.h"

#include "engine/Puppeteer.h"
#include "framework/navigation/NavigationStore.h"
#include "online/backend/FacebookManager.h"
#include "profile/Player.h"
#include "shell/startup/Bootstrap.h"
#include "support/OnlineTest.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

using namespace testing;

class SocialLoginDialogTest : public OnlineTest {
protected:
    /// Starts a login as the profile screen does.
    SocialLoginDialogTest()
    {
        SignIn();
        SwitchTutorialOff();
        Bootstrap::Launch();
        EXPECT_TRUE(StepUntil([] { return static_cast<bool>(NavigationStore::Instance()->ActiveScreen()); }));
        Step(1s);
        Dispatcher::QueueEvent(ToggleLoadingPanelEvent{.Show = true});
        ApplicationTasks().Run([this]() -> Task<> { m_Result = co_await Player::SignInSocially(AskForSocialLogin); });
        Step(1s);
    }

    // Types the name without tapping a field first, so the name must have the focus both when the
    // dialog opens and after a refusal.
    static void Enter(std::string_view name, std::string_view passphrase)
    {
        Puppeteer::Type(name);
        Puppeteer::Tap("Passphrase");
        Puppeteer::Type(passphrase);
        Puppeteer::Tap("SignInButton");
        Step(2s);
    }

    // Stays empty until the login task ends.
    std::optional<AuthenticationResultType> m_Result;
};

TEST_F(SocialLoginDialogTest, ExplainsARefusalAndAsksAgain)
{
    // Five characters, one fewer than the least that is accepted.
    Enter("Ada", "short");
    EXPECT_THAT(Puppeteer::VisibleObjects(), Contains(Field(&VisibleObject::Text, HasSubstr("at least 6"))));
    Enter("Ada", "long enough");
    EXPECT_EQ(m_Result, AuthenticationResultType::Success);
}

TEST_F(SocialLoginDialogTest, TheBackKeyCancels)
{
    Puppeteer::PressBack();
    Step(1s);
    EXPECT_EQ(m_Result, AuthenticationResultType::Canceled);
}

} // namespace
} // namespace Pipstone
