/*
 * Runs the engine between `Begin` and `End`, which the constructor and destructor call, and
 * `Restart` calls in the middle of a test. Errors gather in one list across restarts, and what the
 * test has not taken by the end fails it.
 */
#include "support/GameTest.h"

#include "base/Folders.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/Puppeteer.h"
#include "platform/CrashReporter.h"

namespace Pipstone {

GameTest::GameTest()
{
    // The start is local noon and the zone is an hour ahead, so the clock is given 11:00 UTC.
    Begin(StartTime.ToTicks() - TicksPerHour);
}

GameTest::~GameTest()
{
    End();
    EXPECT_THAT(m_Errors, testing::IsEmpty());
}

void GameTest::Restart()
{
    const Ticks now = Clock::UtcTicks();
    End();
    Begin(now);
}

void GameTest::StepFrames(int count)
{
    Puppeteer::StepFrames(count);
}

void GameTest::Step(Seconds span)
{
    Puppeteer::Step(span);
}

bool GameTest::StepUntil(const std::function<bool()>& condition, Seconds limit)
{
    const Seconds deadline = Clock::RealTime() + limit;
    while (!condition() && Clock::RealTime() < deadline) {
        StepFrames(1);
    }
    // Asked once more, so that a condition met by the very last frame still counts.
    return condition();
}

void GameTest::Await(Task<> task)
{
    TaskScope scope;
    const TaskHandle handle = scope.Run(std::move(task));
    EXPECT_TRUE(StepUntil([&] { return !handle.IsRunning(); }, 10min)) << "The task never ended";
}

std::vector<std::string> GameTest::TakeErrors()
{
    return std::exchange(m_Errors, {});
}

void GameTest::Begin(Ticks utcNow)
{
    m_Application.emplace(DisplayOptions{});
    SetDataFolder(m_DataFolder.Path());
    Clock::UseSteppedTime(utcNow, TicksPerHour);
    Random::Seed(1);
    m_ErrorSources.push_back(Log::Subscribe([this](const LogEntry& entry) {
        if (entry.Type != LogType::Log && entry.Type != LogType::Warning) {
            m_Errors.push_back(entry.Message);
        }
    }));
    m_ErrorSources.push_back(
        CrashReporter::Reported().Subscribe([this](std::string_view message) { m_Errors.emplace_back(message); }));
}

void GameTest::End()
{
    // The application goes first, while the subscriptions still listen, so that errors during its
    // shutdown are caught too.
    m_Application.reset();
    m_ErrorSources.clear();
}

} // namespace Pipstone
