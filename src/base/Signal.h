#pragma once

#include "base/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Pipstone {

/// Keeps a listener subscribed for as long as it exists.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<const void> token) : m_Token(std::move(token)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&&) noexcept = default;

    void Reset() { m_Token.reset(); }
    explicit operator bool() const { return m_Token != nullptr; }

private:
    std::shared_ptr<const void> m_Token;
};

/// A list of listeners, called in the order they came. A listener that leaves during an emission is not called
/// afterwards; one that joins during it hears the next. Main thread only.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// Listens until the subscription is reset or destroyed.
    Subscription Subscribe(Callback callback)
    {
        auto token = std::make_shared<char>();
        Add(token, std::move(callback));
        return Subscription(std::move(token));
    }

    /// Listens, with a lambda or a member function of `owner`, until the owner is destroyed.
    template <class Owner, class Function>
    void Connect(Owner* owner, Function function)
    {
        Add(owner->Lifetime(), IfAlive(owner, std::move(function)));
    }

    void Emit(Args... args) const
    {
        // The copy lets a listener change the list, or destroy the signal.
        const auto listeners = m_Listeners;
        for (const auto& listener : listeners) {
            if (!listener->Lifetime.expired()) {
                listener->Call(args...);
            }
        }
    }

    void DisconnectAll()
    {
        for (const auto& listener : m_Listeners) {
            listener->Lifetime.reset();
        }
        m_Listeners.clear();
    }

private:
    struct Listener {
        std::weak_ptr<const void> Lifetime;
        Callback Call;
    };

    void Add(std::weak_ptr<const void> lifetime, Callback callback)
    {
        std::erase_if(m_Listeners, [](const auto& listener) { return listener->Lifetime.expired(); });
        if (callback) {
            m_Listeners.push_back(std::make_shared<Listener>(Listener{std::move(lifetime), std::move(callback)}));
        }
    }

    std::vector<std::shared_ptr<Listener>> m_Listeners;
};

} // namespace Pipstone
