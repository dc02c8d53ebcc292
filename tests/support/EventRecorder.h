/*
 * Puts itself among the dispatcher's stores for as long as it lives and keeps a copy of each event
 * it is handed, so that a test can afterwards ask for those of one type.
 */
#pragma once

#include "framework/flux/Dispatcher.h"

namespace Pipstone {

/// A store that remembers every event dispatched while it exists.
class EventRecorder : public IStore {
public:
    EventRecorder() { Dispatcher::RegisterStore(this); }
    ~EventRecorder() override { Dispatcher::UnregisterStore(this); }

    int StoreID() const override { return 9100; }
    void OnDispatch(const FluxEvent& action) override { m_Events.push_back(action); }

    // Gives copies in the order of dispatch. A type that was never dispatched gives an empty
    // vector.
    template <class Event>
    std::vector<Event> Heard() const
    {
        std::vector<Event> found;
        for (const FluxEvent& event : m_Events) {
            if (const auto* record = event.As<Event>()) {
                found.push_back(*record);
            }
        }
        return found;
    }

    std::size_t Count() const { return m_Events.size(); }

private:
    std::vector<FluxEvent> m_Events;
};

} // namespace Pipstone
