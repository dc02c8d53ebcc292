#pragma once

#include "base/Task.h"

#include <atomic>
#include <variant>

namespace Pipstone {

/// A result that a callback or another thread delivers later. Copies share it. Awaiting it always continues on the
/// main thread, on a later frame; one task awaits it, and takes the value.
template <class T = std::monostate>
class Future {
public:
    /// The first outcome counts and later ones are ignored. Any thread.
    void Resolve(T value = {}) const
    {
        Settle([&] { m_State->Value.emplace(std::move(value)); });
    }

    /// Makes the awaiting task throw `failure`.
    void Fail(std::exception_ptr failure) const
    {
        Settle([&] { m_State->Failure = std::move(failure); });
    }

    bool IsReady() const { return m_State->Ready; }

    Task<T> operator co_await() const { return Wait(*this); }

private:
    struct State {
        std::atomic<bool> Claimed = false;
        std::atomic<bool> Ready = false;
        std::optional<T> Value;
        std::exception_ptr Failure;
    };

    template <class Store>
    void Settle(Store store) const
    {
        if (!m_State->Claimed.exchange(true)) {
            store();
            m_State->Ready = true;
        }
    }

    static Task<T> Wait(Future future)
    {
        co_await FrameWait{[&future] { return future.IsReady(); }};
        if (future.m_State->Failure) {
            std::rethrow_exception(future.m_State->Failure);
        }
        co_return std::move(*future.m_State->Value);
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
};

} // namespace Pipstone
