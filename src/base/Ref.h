#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>

namespace Pipstone {

/// The base of everything that a `Ref` can point to. Inherit it virtually.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() = default;

    std::weak_ptr<const void> Lifetime() const { return m_Lifetime; }

protected:
    /// Empties every `Ref` to this object ahead of its destructor.
    void ExpireRefs() { m_Lifetime.reset(); }

private:
    std::shared_ptr<const void> m_Lifetime = std::make_shared<char>();
};

/// A weak handle that is empty once its object is destroyed. Following an empty one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <std::derived_from<T> U>
    Ref(U* object) : m_Object(object), m_Lifetime(object ? object->Lifetime() : std::weak_ptr<const void>())
    {}

    template <class U>
        requires(!std::same_as<T, U> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get())
    {}

    T* Get() const { return m_Lifetime.expired() ? nullptr : m_Object; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }

    T& operator*() const
    {
        if (m_Lifetime.expired()) {
            throw std::logic_error("Followed a reference to an object that is missing or destroyed");
        }
        return *m_Object;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* m_Object = nullptr;
    std::weak_ptr<const void> m_Lifetime;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Wraps a lambda or a member function of `owner` in a callback that does nothing once the owner is destroyed.
template <class Owner, class Function>
auto IfAlive(Owner* owner, Function function)
{
    return [ref = Ref<Owner>(owner), function = std::move(function)]<class... Args>(Args&&... args) mutable {
        if (!ref) {
            return;
        }
        if constexpr (std::is_member_function_pointer_v<Function>) {
            std::invoke(function, *ref, std::forward<Args>(args)...);
        } else {
            std::invoke(function, std::forward<Args>(args)...);
        }
    };
}

} // namespace Pipstone
