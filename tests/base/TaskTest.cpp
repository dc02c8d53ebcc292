/*
 * Checks the coroutine tasks against a clock that the tests move frame by frame, at 60 frames a
 * second. A TaskScope owns the tasks run in it and ends them when it goes; futures and delays
 * resume them on later frames.
 */
#include "base/Future.h"
#include "support/GameTest.h"

#include <thread>

namespace Pipstone {
namespace {

using testing::ElementsAre;
using TaskTest = GameTest;

Task<int> DoubleLater(int value)
{
    co_await Delay(1s);
    if (value < 0) {
        // Thrown after the wait, so it has to travel through the resumed coroutine to its awaiter
        // and not to the original caller.
        throw std::invalid_argument("negative");
    }
    co_return value * 2;
}

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitAndThenByTheClock)
{
    std::vector<int> seen;
    TaskScope scope;
    scope.Run([&]() -> Task<> {
        seen.push_back(1);
        seen.push_back(co_await DoubleLater(2));
    });
    // One frame short of the one-second delay; the next frame completes it.
    StepFrames(59);
    EXPECT_THAT(seen, ElementsAre(1));
    StepFrames(1);
    EXPECT_THAT(seen, ElementsAre(1, 4));
}

TEST_F(TaskTest, AnExceptionReachesTheAwaiterOrElseTheLog)
{
    bool caught = false;
    TaskScope scope;
    scope.Run([&]() -> Task<> {
        try {
            co_await DoubleLater(-1);
        } catch (const std::invalid_argument&) {
            caught = true;
        }
        // Nobody catches this one, so it ends the task and appears in the error log.
        co_await DoubleLater(-1);
    });
    Step(2s);
    EXPECT_TRUE(caught);
    EXPECT_THAT(TakeErrors(), ElementsAre("negative"));
}

TEST_F(TaskTest, EndsWithItsScopeEvenFromInsideItself)
{
    const auto local = std::make_shared<int>();
    int steps = 0;
    auto scope = std::make_unique<TaskScope>();
    scope->Run([&, local]() -> Task<> {
        co_await DoubleLater(1);
        ++steps;
    });
    scope->Run([&, local]() -> Task<> {
        co_await NextFrame();
        // Destroys the scope from within its own task. The task runs on to its next wait and ends
        // there: 10 is added, 100 is not, and the other task never wakes.
        scope.reset();
        steps += 10;
        co_await NextFrame();
        steps += 100;
    });
    Step(2s);
    EXPECT_EQ(steps, 10);
    // Both tasks held a copy, so a count of 1 proves that their captures were freed.
    EXPECT_EQ(local.use_count(), 1);
}

TEST_F(TaskTest, AFutureKeepsItsFirstOutcomeAndNeverAnswersInsideTheCall)
{
    const Future<int> future;
    std::thread([future] { future.Resolve(7); }).join();
    future.Resolve(8);

    int result = 0;
    TaskScope scope;
    scope.Run([&]() -> Task<> { result = co_await future; });
    // The future was resolved before the await, yet the waiter resumes only on the next frame.
    EXPECT_EQ(result, 0);
    StepFrames(1);
    EXPECT_EQ(result, 7);
}

TEST_F(TaskTest, ABoundedWaitSaysWhetherItTimedOut)
{
    EXPECT_TRUE(Await(WaitUntil([] { return Clock::GameTime() > 1s; }, 2s)));
    EXPECT_FALSE(Await(WaitUntil([] { return false; }, 2s)));
}

} // namespace
} // namespace Pipstone
