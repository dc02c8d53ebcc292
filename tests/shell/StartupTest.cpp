/*
 * Launches the game and checks what startup leaves behind: the home screen, the session count, the
 * stores, the sign-in and the log. A test that needs a second start calls `Restart`, prepares the
 * settings or the network and launches again. Those that go online talk to a `TestServer`.
 */
#include "base/Log.h"
#include "config/Hawk.h"
#include "engine/FrameLoop.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "profile/leaderboards/TourneyStore.h"
#include "shell/events/GlobalEvents.h"
#include "shell/startup/Bootstrap.h"
#include "support/StartedGameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class StartupTest : public StartedGameTest {
protected:
    // The clock skips while the game is paused, so that resuming meets the whole span at once.
    static void StayAway(Seconds span)
    {
        FrameLoop::SetPaused(true);
        Clock::Skip(span);
        FrameLoop::SetPaused(false);
    }
};

TEST_F(StartupTest, EndsOnAHomeScreenThatShowsTheCoinsAndSavesOnQuit)
{
    EXPECT_EQ(TextOf("CountLabel"), "1000");
    EXPECT_EQ(TextOf("NameLabel"), Player::Name());
    EXPECT_FALSE(Shows("LoadingLabel"));

    // The test never saves this value itself. Finding it after the restart shows that it was
    // written.
    Hawk::Email() = "kept";
    Step(1s);
    Puppeteer::PressBack();
    Step(0.5s);
    Tap("OkButton");
    EXPECT_TRUE(FrameLoop::IsQuitting());

    Restart();
    Launch();
    EXPECT_EQ(Hawk::Email(), "kept");
    EXPECT_EQ(Hawk::SessionCount(), 2);
}

TEST_F(StartupTest, AnHourAwayIsTheLeastThatStartsANewSession)
{
    // A timeout of zero hours still works as one hour: 59 minutes away keep the session, and 60
    // start the next.
    Hawk::SessionTimeoutHours() = 0;
    StayAway(59min);
    EXPECT_EQ(Hawk::SessionCount(), 1);
    StayAway(60min);
    EXPECT_EQ(Hawk::SessionCount(), 2);
}

TEST_F(StartupTest, AFailureThatEndsItIsShown)
{
    Restart();
    // Takes identifier 3 before startup runs, so that the leaderboard's part of startup fails on
    // it.
    struct Squatter : IStore {
        int StoreID() const override { return 3; }
        void OnDispatch(const FluxEvent& /*action*/) override {}
    } onTheLeaderboardsIdentifier;
    Dispatcher::RegisterStore(&onTheLeaderboardsIdentifier);
    Reachability::Force(false);
    // Called directly, because this startup is not expected to reach the main screen.
    Bootstrap::Launch();

    EXPECT_FALSE(Reaches(ScreenID::Main));
    EXPECT_THAT(TextOf("ErrorLabel"), StartsWith("Leaderboard: "));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Leaderboard: ")));
}

TEST_F(StartupTest, StartsTheTourneyStoreWhichNeverOpensATourney)
{
    EXPECT_TRUE(TourneyStore::InstanceExists());
    EXPECT_EQ(TourneyStore::Instance()->State(), TourneyState::NotAvailable);
}

TEST_F(StartupTest, AServerThatKnowsNoCountryForTheAddressIsAnOrdinaryAnswer)
{
    const TestServer server;
    Restart();
    // Set between the restart and the launch, so that startup itself already finds the server.
    Settings::Set("Server", server.Url());
    Reachability::Force(true);
    std::vector<std::string> warnings;
    const Subscription logged = Log::Subscribe([&warnings](const LogEntry& entry) {
        if (entry.Type == LogType::Warning) {
            warnings.push_back(entry.Message);
        }
    });
    Bootstrap::Launch();
    ASSERT_TRUE(Reaches(ScreenID::Main));
    Step(2s);
    EXPECT_THAT(warnings, testing::Not(testing::Contains(testing::HasSubstr("country"))));
    EXPECT_EQ(Hawk::NetCountryCode(), "");
}

TEST_F(StartupTest, AGuestGetsANameInTheNextSession)
{
    Player::OnNameChanged("guest1234");
    Restart();
    Launch();
    EXPECT_NE(Player::Name(), "guest1234");
    // The new name is given without a dialog that has to be confirmed.
    EXPECT_FALSE(Shows("OkButton"));
}

TEST_F(StartupTest, SignsInOnceTheNetworkIsBackAndThenPaysOnlyPositiveCoinLinks)
{
    const TestServer server;
    Settings::Set("Server", server.Url());
    Reachability::Force(true);
    Step(6s);

    // 4294967546 is 2^32 + 250, so cut down to 32 bits it would pass for 250. Only the last value
    // may pay, which makes 1000 + 250 = 1250.
    for (const char* value : {"-5", "0", "4294967546", "ten", "250"}) {
        Dispatcher::Dispatch(OnDynamicLinkReceived{.Params = {.Type = DynamicLinkType::AwardCoins, .Value = value}});
    }
    ASSERT_TRUE(Reaches(ScreenID::CoinReward));
    ASSERT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(Player::Coins(), 1250);
}

} // namespace
} // namespace Pipstone
