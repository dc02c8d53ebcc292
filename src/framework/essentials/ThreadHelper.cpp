/*
 * Carries actions from any thread to the main thread through a queue under a mutex. Each `Update`
 * empties the queue first and then emits the per-frame signal. The queue exists from `Initialize`
 * until the instance is destroyed, and outside that span `RunOnMainThread` throws.
 */
#include "framework/essentials/ThreadHelper.h"

#include <deque>
#include <mutex>

namespace Pipstone {
namespace {

/// Outside the component, because other threads must never follow a reference to one.
struct ExecutionQueue {
    std::mutex Mutex;
    // No value means that there is no instance to run the actions, which differs from an empty
    // list.
    std::optional<std::deque<std::function<void()>>> Actions;
};

ExecutionQueue& Queue()
{
    static ExecutionQueue queue;
    return queue;
}

std::optional<std::function<void()>> TakeAction()
{
    // The lock ends with this function, so the action runs without it and may itself call
    // `RunOnMainThread` without a deadlock.
    const std::scoped_lock lock(Queue().Mutex);
    auto& actions = *Queue().Actions;
    if (actions.empty()) {
        return std::nullopt;
    }
    auto action = std::move(actions.front());
    actions.pop_front();
    return action;
}

} // namespace

void ThreadHelper::RunOnMainThread(std::function<void()> exec)
{
    const std::scoped_lock lock(Queue().Mutex);
    if (!Queue().Actions) {
        throw std::logic_error("[ThreadHelper] Not initialized: RunOnMainThread came before ThreadHelper::Create");
    }
    Queue().Actions->push_back(std::move(exec));
}

void ThreadHelper::Initialize()
{
    const std::scoped_lock lock(Queue().Mutex);
    Queue().Actions.emplace();
}

void ThreadHelper::Update()
{
    // Actions queued by an action run in this same loop, so one that always queues itself again
    // would keep the frame from ending.
    while (const auto action = TakeAction()) {
        // Calling an empty `std::function` would throw.
        if (*action) {
            (*action)();
        }
    }
    m_UpdateList.Emit();
}

void ThreadHelper::OnDestroy()
{
    // Only the current instance takes the queue down; the end of a surplus one must not discard
    // its actions.
    if (HasInstance() && Instance().Get() == this) {
        const std::scoped_lock lock(Queue().Mutex);
        Queue().Actions.reset();
    }
}

TaskHandle StagehandExt::DelayedInvoke(Component& component, std::function<void()> callback, Seconds delay)
{
    return component.RunWhileEnabled(Tween::Interval(delay).OnComplete(std::move(callback)));
}

} // namespace Pipstone
