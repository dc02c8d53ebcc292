#pragma once

#include "base/Clock.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Pipstone {

template <class T = void>
class Task;

namespace Detail {

/// One running task together with the tasks that it awaits.
struct Routine;

/// Parks the routine until a later frame in which `isReady` (if any) holds.
void Suspend(Routine& routine, std::coroutine_handle<> resumeAt, std::function<bool()> isReady);

struct PromiseBase {
    struct ResumeCaller {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) noexcept
        {
            return finished.promise().Caller;
        }
        void await_resume() noexcept {}
    };

    // Without a constructor the promise would be an aggregate, initialised from the coroutine's arguments.
    PromiseBase() = default;

    std::suspend_always initial_suspend() noexcept { return {}; }
    ResumeCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { Failure = std::current_exception(); }

    Routine* Owner = nullptr;
    std::coroutine_handle<> Caller = std::noop_coroutine();
    std::exception_ptr Failure;
};

template <class T>
struct TaskPromise : PromiseBase {
    TaskPromise() = default;
    Task<T> get_return_object();
    void return_value(T value) { Result.emplace(std::move(value)); }
    T Take() { return std::move(*Result); }

    std::optional<T> Result;
};

template <>
struct TaskPromise<void> : PromiseBase {
    TaskPromise() = default;
    Task<> get_return_object();
    void return_void() {}
    void Take() {}
};

} // namespace Detail

/// A coroutine on the frame loop. It starts when it is awaited or given to a `TaskScope`, and runs at once up to its
/// first wait. Cancelling it destroys its locals where it waits. It outlives its call, so it takes arguments by value.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    explicit Task(std::coroutine_handle<promise_type> coroutine) : m_Coroutine(coroutine) {}
    Task(Task&& other) noexcept : m_Coroutine(std::exchange(other.m_Coroutine, nullptr)) {}
    Task& operator=(Task&&) = delete;

    ~Task()
    {
        if (m_Coroutine) {
            m_Coroutine.destroy();
        }
    }

    bool await_ready() const { return false; }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller)
    {
        m_Coroutine.promise().Owner = caller.promise().Owner;
        m_Coroutine.promise().Caller = caller;
        return m_Coroutine;
    }

    T await_resume()
    {
        if (m_Coroutine.promise().Failure) {
            std::rethrow_exception(m_Coroutine.promise().Failure);
        }
        return m_Coroutine.promise().Take();
    }

private:
    friend struct Detail::Routine;

    std::coroutine_handle<promise_type> m_Coroutine;
};

template <class T>
Task<T> Detail::TaskPromise<T>::get_return_object()
{
    return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

inline Task<> Detail::TaskPromise<void>::get_return_object()
{
    return Task<>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

/// Waits for a later frame, and then until `IsReady` (if any) holds.
struct [[nodiscard]] FrameWait {
    std::function<bool()> IsReady;

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> caller)
    {
        Detail::Suspend(*caller.promise().Owner, caller, std::move(IsReady));
    }
    void await_resume() const {}
};

FrameWait NextFrame();
/// Waits for game time to pass, and for one frame at least.
FrameWait Delay(Seconds span);
/// Like `Delay`, but time spent paused counts too.
FrameWait RealDelay(Seconds span);
/// Tests the condition now, and then once a frame.
Task<> WaitUntil(std::function<bool()> condition);
/// Gives false when `limit` of game time passes first.
Task<bool> WaitUntil(std::function<bool()> condition, Seconds limit);

/// Refers to a running task without owning it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Detail::Routine> routine) : m_Routine(std::move(routine)) {}

    bool IsRunning() const;
    /// A task that cancels itself goes on to its next wait, and ends there.
    void Cancel() const;

private:
    std::weak_ptr<Detail::Routine> m_Routine;
};

/// Owns running tasks and cancels them when it ends. Declare it last in its class, so that it ends before the members
/// that its tasks use. An exception that leaves a task is logged.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { CancelAll(); }

    TaskHandle Run(Task<> task);

    /// Runs a task whose result nobody needs.
    template <class T>
    TaskHandle Run(Task<T> task)
    {
        return Run([](Task<T> inner) -> Task<> { co_await inner; }(std::move(task)));
    }

    /// Runs a coroutine lambda, and keeps its captures alive meanwhile. Pass the lambda itself, without calling it.
    TaskHandle Run(std::function<Task<>()> start);

    /// Calls `action` after a `Delay`.
    TaskHandle RunAfter(Seconds delay, std::function<void()> action);

    void CancelAll();

private:
    std::vector<TaskHandle> m_Tasks;
};

/// The scope of tasks that must outlive every screen, such as one that pays the player.
TaskScope& ApplicationTasks();

/// Resumes the tasks whose wait is over, oldest first. The frame loop calls it once a frame.
void ResumeTasks();
/// Ends every task, whoever owns it.
void CancelAllTasks();

} // namespace Pipstone
