#pragma once

#include "base/Clock.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "engine/Application.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Pipstone {

/// A run of the engine inside the test, with a stepped clock, a seeded random source and an empty data folder.
/// The test fails if an error is logged or reported that it does not take.
class GameTest : public testing::Test {
protected:
    /// Noon on a Wednesday, in a zone one hour ahead of UTC.
    static constexpr DateTime StartTime{.Year = 2025, .Month = 6, .Day = 11, .Hour = 12};

    GameTest();
    ~GameTest() override;

    /// Ends the run as a kill would, with no quit notice, and starts another on the same data folder and calendar.
    void Restart();

    static void StepFrames(int count);
    static void Step(Seconds span);
    /// Steps until the condition holds; false when `limit` passes first.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition, Seconds limit = 60s);

    /// Steps until the task has ended, and gives its result.
    template <class T>
    T Await(Task<T> task)
    {
        std::optional<T> result;
        Await([](Task<T> inner, std::optional<T>* out) -> Task<> { out->emplace(co_await inner); }(std::move(task),
                                                                                                   &result));
        return std::move(result).value();
    }
    void Await(Task<> task);

    /// The errors, exceptions and crash reports since the last call.
    std::vector<std::string> TakeErrors();

private:
    void Begin(Ticks utcNow);
    void End();

    TemporaryFolder m_DataFolder;
    std::vector<std::string> m_Errors;
    std::vector<Subscription> m_ErrorSources;
    std::optional<Application> m_Application;
};

} // namespace Pipstone
