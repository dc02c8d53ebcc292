/*
 * Runs coroutines on the frame loop, each as a routine that the per-run scheduler owns and that
 * handles only watch. `TaskScope::Run` resumes a new routine at once up to its first wait, where
 * `Suspend` notes the handle, the condition and the frame. `ResumeTasks` then goes on with those
 * whose condition holds in a later frame. Cancelling destroys the coroutine, but one that is
 * executing is only marked, and ends when control returns to `Resume`.
 */
#include "base/Task.h"

#include "base/Log.h"
#include "base/PerRun.h"

namespace Pipstone {

struct Detail::Routine {
    explicit Routine(Task<> task) : Root(std::move(task)), ResumeAt(Root->m_Coroutine)
    {
        // Each awaited task copies this pointer from its caller, so a wait at any depth finds the
        // routine, which therefore must stay at its address.
        Root->m_Coroutine.promise().Owner = this;
    }

    bool IsRunning() const { return Root && !Cancelled; }

    void Resume()
    {
        Executing = true;
        ResumeAt.resume();
        Executing = false;
        if (Root->m_Coroutine.done()) {
            LogFailures([this] { Root->await_resume(); });
            Cancelled = true;
        }
        if (Cancelled) {
            Cancel();
        }
    }

    void Cancel()
    {
        Cancelled = true;
        if (!Executing && Root) {
            // The destructors of the task's locals may cancel it again, and must find it gone.
            const Task<> ending = std::move(*Root);
            Root.reset();
            IsReady = nullptr;
        }
    }

    void ResumeIfReady()
    {
        // A routine parked in this frame waits for a later one, even if its condition already
        // holds.
        if (!IsRunning() || Executing || SuspendedInFrame == Clock::FrameCount()) {
            return;
        }
        try {
            if (IsReady && !IsReady()) {
                return;
            }
        } catch (const std::exception& error) {
            Log::Exception(error);
            Cancel();
        }
        if (IsRunning()) {
            Resume();
        }
    }

    std::optional<Task<>> Root;
    std::coroutine_handle<> ResumeAt;
    std::function<bool()> IsReady;
    std::int64_t SuspendedInFrame = 0;
    bool Executing = false;
    bool Cancelled = false;
};

namespace {

/// Sixty frames of a sixtieth of a second add up to slightly less than one.
constexpr Seconds Tolerance = 1us;

// Members end in reverse order, so the application's tasks are cancelled while the list still
// holds them.
struct Scheduler {
    std::vector<std::shared_ptr<Detail::Routine>> Routines;
    TaskScope ApplicationScope;
};

FrameWait WaitOn(Seconds (*now)(), Seconds span)
{
    // The deadline counts from this call and not from the `co_await`, which lets `WaitUntil` hold
    // a wait that it merely polls.
    return {[now, deadline = now() + span - Tolerance] { return now() >= deadline; }};
}

Task<> Start(std::function<Task<>()> start)
{
    // `start` lives in this coroutine's frame, and with it the captures that the inner coroutine
    // uses.
    co_await start();
}

Task<> CallAfter(Seconds delay, std::function<void()> action)
{
    co_await Delay(delay);
    if (action) {
        action();
    }
}

} // namespace

void Detail::Suspend(Routine& routine, std::coroutine_handle<> resumeAt, std::function<bool()> isReady)
{
    routine.ResumeAt = resumeAt;
    routine.IsReady = std::move(isReady);
    routine.SuspendedInFrame = Clock::FrameCount();
}

FrameWait NextFrame()
{
    return {};
}

FrameWait Delay(Seconds span)
{
    return WaitOn(Clock::GameTime, span);
}

FrameWait RealDelay(Seconds span)
{
    return WaitOn(Clock::RealTime, span);
}

Task<> WaitUntil(std::function<bool()> condition)
{
    while (!condition()) {
        co_await NextFrame();
    }
}

Task<bool> WaitUntil(std::function<bool()> condition, Seconds limit)
{
    const FrameWait timeOut = Delay(limit);
    // The condition is tested before the limit, so it wins when both come true in one frame.
    while (!condition()) {
        if (timeOut.IsReady()) {
            co_return false;
        }
        co_await NextFrame();
    }
    co_return true;
}

bool TaskHandle::IsRunning() const
{
    const auto routine = m_Routine.lock();
    return routine && routine->IsRunning();
}

void TaskHandle::Cancel() const
{
    if (const auto routine = m_Routine.lock()) {
        routine->Cancel();
    }
}

TaskHandle TaskScope::Run(Task<> task)
{
    const auto routine = std::make_shared<Detail::Routine>(std::move(task));
    PerRun<Scheduler>().Routines.push_back(routine);
    std::erase_if(m_Tasks, [](const TaskHandle& other) { return !other.IsRunning(); });
    // Listed before it first runs, so that a `CancelAll` from within the task reaches it.
    m_Tasks.emplace_back(routine);
    routine->Resume();
    return TaskHandle(routine);
}

TaskHandle TaskScope::Run(std::function<Task<>()> start)
{
    return Run(Start(std::move(start)));
}

TaskHandle TaskScope::RunAfter(Seconds delay, std::function<void()> action)
{
    return Run(CallAfter(delay, std::move(action)));
}

void TaskScope::CancelAll()
{
    // Emptied first, because destructors that run during a cancellation may use this scope again.
    for (const TaskHandle& task : std::exchange(m_Tasks, {})) {
        task.Cancel();
    }
}

TaskScope& ApplicationTasks()
{
    return PerRun<Scheduler>().ApplicationScope;
}

void ResumeTasks()
{
    auto& routines = PerRun<Scheduler>().Routines;
    // By index, because a resumed task may start others. Those wait for the next frame anyway.
    for (std::size_t index = 0, count = routines.size(); index < count; ++index) {
        routines[index]->ResumeIfReady();
    }
    // Cancelling leaves the entry in place, so the indexes above hold until this point.
    std::erase_if(routines, [](const auto& routine) { return !routine->Root; });
}

void CancelAllTasks()
{
    for (const auto& routine : std::vector(PerRun<Scheduler>().Routines)) {
        routine->Cancel();
    }
}

} // namespace Pipstone
