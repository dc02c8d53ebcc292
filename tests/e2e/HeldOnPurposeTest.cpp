#include "drive/HeldElsewhere.h"
#include "support/DrivenGame.h"
#include "support/FlakyProxy.h"
#include "support/Programs.h"
#include "support/TemporaryFolder.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <optional>

namespace Pipstone {
namespace {

/// Waits until the marks have followed the count, for as long as the busiest machine could take to run a thread once.
void AwaitMarks(const HeldElsewhereMarks& marks, std::size_t count)
{
    Eventually([&] { return marks.Marks() == count; });
    ASSERT_EQ(marks.Marks(), count);
}

TEST(HeldOnPurposeTest, EachRequestThatAnotherProcessHoldsIsMarkedOnceItHasBegunAndTheNewestMarksStayLongest)
{
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/held";
    HeldElsewhere proxy(path);
    // Left by a game that has ended, it stands for nothing that this one begins.
    std::optional<HeldElsewhere::Hold> stale(std::in_place, proxy);
    const HeldElsewhereMarks game(path);
    ASSERT_NO_FATAL_FAILURE(AwaitMarks(game, 1));
    std::optional<PendingWork> first(std::in_place, std::chrono::hours(1));
    EXPECT_TRUE(PendingWork::Exists());

    std::optional<HeldElsewhere::Hold> firstHeld(std::in_place, proxy);
    ASSERT_NO_FATAL_FAILURE(AwaitMarks(game, 2));
    EXPECT_FALSE(PendingWork::Exists());
    const PendingWork second(std::chrono::hours(1));
    EXPECT_TRUE(PendingWork::Exists());
    std::optional<HeldElsewhere::Hold> secondHeld(std::in_place, proxy);
    ASSERT_NO_FATAL_FAILURE(AwaitMarks(game, 3));
    EXPECT_FALSE(PendingWork::Exists());

    // The first is let go and answered, while the second is still held.
    stale.reset();
    firstHeld.reset();
    first.reset();
    ASSERT_NO_FATAL_FAILURE(AwaitMarks(game, 1));
    EXPECT_FALSE(PendingWork::Exists());

    secondHeld.reset();
    ASSERT_NO_FATAL_FAILURE(AwaitMarks(game, 0));
    EXPECT_TRUE(PendingWork::Exists());
}

TEST(HeldOnPurposeTest, AnAnswerThatTheProxyHoldsCostsADrivenGameNoRealTimeAndItsGiftComesLater)
{
    TestServer server;
    server.ServeQuietHome();
    FlakyProxy proxy(server.Port());
    // A game that waited for the held answer would wait an hour in each step, far past the time that it has to answer.
    DrivenGame game(
        {"--server", proxy.Url(), "--held-on-purpose", proxy.HeldFile(), "--set", "SteppedClockPatienceMs=3600000"});
    ASSERT_TRUE(game.Reaches("Main"));
    game.Step(3s);
    const int coins = game.State().Coins();
    ASSERT_TRUE(server.GiveCoins(game.State().TextOf("NameLabel"), 500));
    proxy.HoldNext(FlakyProxy::Cut::BeforeGame, "givecoins");

    // The game collects once a minute, and gives the held collection up.
    for (Seconds waited{}; waited < 90s && proxy.Held() == 0; waited += 0.5s) {
        game.Step(0.5s);
    }
    ASSERT_EQ(proxy.Held(), 1) << "No collection came";
    game.Step(30s);
    proxy.Release();

    for (Seconds waited{}; waited < 150s && game.State().Coins() != coins + 500; waited += 0.5s) {
        game.Step(0.5s);
    }
    EXPECT_EQ(game.State().Coins(), coins + 500);
}

} // namespace
} // namespace Pipstone
