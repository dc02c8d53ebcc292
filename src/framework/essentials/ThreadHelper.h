#pragma once

#include "framework/essentials/EngineSingleton.h"

namespace Pipstone {

/// The way back to the main thread, and a list of actions that run every frame.
class ThreadHelper final : public EngineSingleton<ThreadHelper> {
public:
    /// Any thread. Throws until the main thread has made the instance.
    static void RunOnMainThread(std::function<void()> exec);

    /// Runs the action every frame until the subscription ends.
    Subscription RegisterUpdate(std::function<void()> update) { return m_UpdateList.Subscribe(std::move(update)); }

private:
    void Initialize() override;
    void Update() override;
    void OnDestroy() override;

    Signal<> m_UpdateList;
};

class StagehandExt {
public:
    /// Calls back after the delay, and a frame at least, unless the component is disabled or destroyed first.
    static TaskHandle DelayedInvoke(Component& component, std::function<void()> callback, Seconds delay);
};

} // namespace Pipstone
