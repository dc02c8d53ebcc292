/*
 * Checks the small services that the rest of the game leans on, each through its public calls and
 * stepped game time: the main thread's queue, the log, the object pool, asset bundles, mail links
 * and the choice of screen shape.
 */
#include "base/Hash.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/essentials/EmailHelper.h"
#include "framework/essentials/LogHelper.h"
#include "framework/essentials/Recycler.h"
#include "framework/essentials/ScreenFit.h"
#include "framework/essentials/ThreadHelper.h"
#include "platform/Desktop.h"
#include "support/GameTest.h"

#include <thread>

namespace Pipstone {
namespace {

using testing::ElementsAre;
using EssentialsTest = GameTest;

TEST_F(EssentialsTest, TheMainThreadQueueKeepsOrderAndItsUpdateListMayChangeFromInside)
{
    const Ref<ThreadHelper> helper = ThreadHelper::Create();
    // Only one helper may exist, so adding a second gives an empty reference.
    EXPECT_FALSE(SceneObject::Create("Twin")->AddComponent<ThreadHelper>());

    std::vector<int> calls;
    // The update ends its own subscription while it is being called, so two frames add a single 3.
    Subscription once = helper->RegisterUpdate([&] {
        calls.push_back(3);
        once.Reset();
    });
    std::thread([&] {
        // The outer job is queued first, but the one it queues in turn lands behind the job that
        // adds 1. Run at once, it would give 2 before 1.
        ThreadHelper::RunOnMainThread([&] { ThreadHelper::RunOnMainThread([&] { calls.push_back(2); }); });
        ThreadHelper::RunOnMainThread([&] { calls.push_back(1); });
    }).join();
    StepFrames(2);
    EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

TEST_F(EssentialsTest, TheLogKeepsTheNewestHundredOfAllThreadsButNoWarning)
{
    LogHelper::Initialize();
    {
        const auto chatter = [] {
            for (int line = 0; line < 200; ++line) {
                Log::Info("line {}", line);
            }
        };
        const std::jthread one(chatter);
        const std::jthread other(chatter);
        // Reads while both threads may still write; they are joined as the block ends, before the
        // lines are counted.
        LogHelper::GetLogs();
    }
    Log::Warning("dropped");
    // Of 400 lines the last 100 stay, and whichever thread finished last, its final line is 199.
    EXPECT_EQ(LogHelper::GetLogs().size(), 100U);
    EXPECT_EQ(LogHelper::GetLogs().back().Log, "line 199");
    EXPECT_THAT(LogHelper::Shift.Decode(FromBase64(LogHelper::GetBase64()).value()),
                testing::StartsWith(R"({"Logs":[{"Type":3,"Log":"line )"));
}

TEST_F(EssentialsTest, ThePoolReusesItsOldestCopyAndTrimsGently)
{
    const Ref<Recycler> pool = SceneObject::Create("Pool")->AddComponent<Recycler>();
    const Asset coin = UIAsset("widgets/FlyingCoin.qml");
    std::vector<Ref<PoolingObject>> copies(25);
    std::ranges::generate(copies, [&] { return pool->Create(coin); });
    for (const Ref<PoolingObject>& copy : copies) {
        pool->Recycle(copy);
        // Giving a copy back twice must not put it in the pool twice.
        pool->Recycle(copy);
    }
    EXPECT_EQ(pool->Create(coin), copies[0]);
    // One copy is in use again and 24 rest. The first trim destroys 10, the second 4, and the
    // third leaves the remaining 10 alone.
    for (const int destroyed : {10, 14, 14}) {
        Step(10.1s);
        EXPECT_EQ(std::ranges::count(copies, Ref<PoolingObject>()), destroyed);
    }
}

TEST_F(EssentialsTest, AnAssetOutlivesItsUnloadedBundle)
{
    AssetBundleManager& bundles = *AssetBundleManager::Instance();
    // A missing bundle throws, while a missing asset in a loaded bundle only gives an empty one.
    EXPECT_THROW(bundles.LoadBundle("missing"), std::runtime_error);
    EXPECT_FALSE(bundles.LoadAsset("ui", "missing.qml"));
    const Asset coin = Await(bundles.LoadAssetAsync("ui", "widgets/FlyingCoin.qml")).value();
    bundles.UnloadBundle("ui");
    EXPECT_TRUE(SceneObject::Instantiate(coin));
}

TEST_F(EssentialsTest, AMailLinkCarriesItsTextWhole)
{
    // Without a subject an error is logged and no link is opened.
    EmailHelper::SendEmail("help@example.org", "", "");
    EmailHelper::SendEmail("help@example.org", "a b", "1&2\n3");
    EXPECT_THAT(TakeErrors(), ElementsAre("[Email Helper] Missing email subject."));
    EXPECT_THAT(Desktop::Recorded(), ElementsAre("mailto:help@example.org?subject=a%20b&body=1%262%0A3"));
}

TEST(ScreenFit, ChoosesTheNearestShape)
{
    EXPECT_EQ(UIRatioAdjust::GetNearestRatio({1536, 2048}), ScreenRatio::Ratio4x3);
    EXPECT_EQ(UIRatioAdjust::GetNearestRatio({1080, 1920}), ScreenRatio::Ratio16x9);
    // 2400 / 1080 is about 2.22, beyond 18:9, which is still the nearest.
    EXPECT_EQ(UIRatioAdjust::GetNearestRatio({1080, 2400}), ScreenRatio::Ratio18x9);
}

} // namespace
} // namespace Pipstone
