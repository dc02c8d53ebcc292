/*
 * Runs the game against a test server with a remote configuration, and checks which values reach
 * Hawk, whether they outlast a restart and when a failed fetch is repeated.
 */
#include "base/Files.h"
#include "config/Hawk.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace Pipstone {
namespace {

class RemoteValuesTest : public GameTest {
protected:
    RemoteValuesTest()
    {
        m_Server.Kill();
        // MatchConfig carries the version that the game takes and GiftConfig another, so the first
        // replaces its record and the second leaves RewardCoins at 200. SessionCount stays 0
        // although the server names it.
        WriteFileAtomically(m_Server.DataFolder() + "/remote-config.json", R"({
            "MatchConfig": {"_Version": 1, "MatchCost": 50},
            "GiftConfig": {"_Version": 2, "RewardCoins": 9999},
            "SessionCount": 40,
            "Unknown": "ignored"})");
        m_Server.Start();
        Settings::Set("Server", m_Server.Url());
    }

    TestServer m_Server;
};

TEST_F(RemoteValuesTest, ReplaceRemoteRecordsOfTheSameVersionAndAreKept)
{
    int costSeen = 0;
    Hawk::Initialize(RemoteFetch::Yes);
    Hawk::RegisterAction([] { throw std::runtime_error("This must not stop the next action"); });
    Hawk::RegisterAction([&] { costSeen = Hawk::MatchConfig().MatchCost; });
    ASSERT_TRUE(StepUntil(Hawk::RemoteConfigProcessed));
    EXPECT_EQ(costSeen, 50);
    EXPECT_EQ(Hawk::GiftConfig().RewardCoins, 200);
    EXPECT_EQ(Hawk::StartingCoins(), 1000);
    EXPECT_EQ(Hawk::SessionCount(), 0);

    // Leaves the game time to save, as the restart fetches nothing and can find the 50 only on
    // disk.
    Step(31s);
    Restart();
    Hawk::Initialize(RemoteFetch::No);
    EXPECT_EQ(Hawk::MatchConfig().MatchCost, 50);
}

TEST_F(RemoteValuesTest, AFailedFetchIsRepeatedOnlyAfterTwelveHours)
{
    Reachability::Force(false);
    Hawk::Initialize(RemoteFetch::Yes);
    Step(1s);
    Reachability::Force(true);

    // With the 30 s of waiting below, at most 11 h 59 min 31 s pass since the failure. The next
    // minute takes it beyond twelve hours.
    Clock::Skip(11h + 59min);
    Hawk::OnApplicationResume();
    EXPECT_FALSE(StepUntil(Hawk::RemoteConfigProcessed, 30s));

    Clock::Skip(1min);
    Hawk::OnApplicationResume();
    EXPECT_TRUE(StepUntil(Hawk::UpdateSuccess));
}

} // namespace
} // namespace Pipstone
