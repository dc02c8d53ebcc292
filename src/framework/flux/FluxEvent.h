#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>

namespace Pipstone {

/// Marks an event record: a plain struct with public fields, filled with designated initialisers.
struct IFluxEvent {};

// The marks that route a record to a store. A record may carry several.
struct IGameEvent : IFluxEvent {};
struct IGlobalEvent : IFluxEvent {};
struct IScreenNavEvent : IFluxEvent {};
struct IPanelNavEvent : IFluxEvent {};

/// Marks a record of which each store gets its own copy.
struct IValueEvent : IFluxEvent {};

template <class T>
concept EventRecord = std::is_base_of_v<IFluxEvent, T>;

/// An event record of any type, or none. Copies share the record, so a store can fill in a field for those after it.
class FluxEvent {
public:
    FluxEvent() = default;

    template <EventRecord T>
    FluxEvent(T record) : m_Record(std::make_shared<T>(std::move(record))), m_Type(&typeid(T)), m_Marks(MarksOf<T>)
    {
        if constexpr (std::is_base_of_v<IValueEvent, T>) {
            m_Copy = [](const FluxEvent& event) { return FluxEvent(*event.As<T>()); };
        }
    }

    explicit operator bool() const { return m_Record != nullptr; }

    /// Whether the record has exactly one of these types.
    template <EventRecord... Ts>
    bool Is() const
    {
        return m_Type && ((*m_Type == typeid(Ts)) || ...);
    }

    /// The record, or null when it has another type.
    template <EventRecord T>
    T* As() const
    {
        return Is<T>() ? static_cast<T*>(m_Record.get()) : nullptr;
    }

    template <EventRecord Mark>
    bool HasMark() const
    {
        return (m_Marks & MarksOf<Mark>) != 0;
    }

    /// What one store receives: this very record, or a copy of a value record.
    FluxEvent ForDelivery() const { return m_Copy ? m_Copy(*this) : *this; }

private:
    template <class T>
    static constexpr unsigned MarksOf =
        (std::is_base_of_v<IGameEvent, T> ? 1U : 0U) | (std::is_base_of_v<IGlobalEvent, T> ? 2U : 0U) |
        (std::is_base_of_v<IScreenNavEvent, T> ? 4U : 0U) | (std::is_base_of_v<IPanelNavEvent, T> ? 8U : 0U);

    std::shared_ptr<void> m_Record;
    const std::type_info* m_Type = nullptr;
    FluxEvent (*m_Copy)(const FluxEvent&) = nullptr;
    unsigned m_Marks = 0;
};

} // namespace Pipstone
