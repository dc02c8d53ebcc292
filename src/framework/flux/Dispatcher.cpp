/*
 * Keeps the registered stores by ID and brings events to them, at once or through a queue that one
 * task empties. Both routes meet in `Deliver`, which walks a snapshot of the stores from the
 * newest to the oldest. Registering and unregistering first change the map and then emit the
 * signals, so listeners find the new state in place. An event sent from another thread is logged
 * and dropped.
 */
#include "framework/flux/Dispatcher.h"

#include "base/Log.h"
#include "base/OrderedMap.h"
#include "base/PerRun.h"
#include "base/Task.h"

#include <deque>
#include <thread>

namespace Pipstone {
namespace {

/// Static initialisation runs on the main thread.
const std::thread::id MainThread = std::this_thread::get_id();

struct DispatcherState {
    OrderedMap<int, Ref<IStore>> StoreDictionary;
    std::deque<FluxEvent> QueuedEvents;
    // The flag is true on registering and false on unregistering.
    Signal<int, bool> OnStoreStateChanged;
    Signal<IStore&> OnStoreRegistered;
    Signal<int> OnStoreUnRegistered;
    // Tells `QueueEvent` whether a loop is already at work, so that two never share the queue.
    TaskHandle Drain;
    TaskScope Tasks;
};

DispatcherState& State()
{
    return PerRun<DispatcherState>();
}

enum class Delivery { Immediate, Queued };

void Deliver(const FluxEvent& event, Delivery delivery)
{
    // Stores may come and go meanwhile: walk those that were there at the start, and are still.
    const auto stores = State().StoreDictionary;
    // The step back happens at the top of the body, so `continue` still advances. Stores
    // registered as 1, 2, 3 are told as 3, 2, 1.
    for (auto entry = stores.end(); entry != stores.begin();) {
        const auto& [id, store] = *--entry;
        const Ref<IStore>* registered = State().StoreDictionary.Find(id);
        // Skips a store that has unregistered since the snapshot, and one whose ID now belongs to
        // another store.
        if (!registered || *registered != store) {
            continue;
        }
        // A store destroyed without unregistering leaves an entry with an empty reference; only an
        // immediate delivery warns of it.
        if (store) {
            store->OnDispatch(event.ForDelivery());
        } else if (delivery == Delivery::Immediate) {
            Log::Warning("Tried to access store that is no longer available.");
        }
    }
}

Task<> QueueLoop()
{
    auto& queue = State().QueuedEvents;
    while (!queue.empty()) {
        // Waiting comes before taking, so even the first event is not delivered within the call
        // that queued it.
        co_await NextFrame();
        // Taken off the queue before delivery, because a store may queue further events while it
        // handles this one.
        const FluxEvent event = std::move(queue.front());
        queue.pop_front();
        // An exception that escaped here would end the loop with events still waiting.
        LogFailures([&] { Deliver(event, Delivery::Queued); });
    }
}

} // namespace

void Dispatcher::RegisterStore(IStore* store)
{
    if (!store) {
        return;
    }
    const int id = store->StoreID();
    if (IsStoreRegistered(id)) {
        throw std::logic_error("Tried to register a store with an ID that is already registered");
    }
    // A destroyed store's entry counts as unregistered above but still occupies the ID, so it is
    // cleared first.
    State().StoreDictionary.Remove(id);
    State().StoreDictionary.Add(id, store);
    State().OnStoreStateChanged.Emit(id, true);
    State().OnStoreRegistered.Emit(*store);
}

void Dispatcher::UnregisterStore(const IStore* store)
{
    // Removal goes by ID, and nothing is announced when there was no entry to remove.
    if (store && State().StoreDictionary.Remove(store->StoreID())) {
        State().OnStoreStateChanged.Emit(store->StoreID(), false);
        State().OnStoreUnRegistered.Emit(store->StoreID());
    }
}

bool Dispatcher::IsStoreRegistered(int id)
{
    const Ref<IStore>* store = State().StoreDictionary.Find(id);
    return store && *store;
}

void Dispatcher::Dispatch(const FluxEvent& action)
{
    if (std::this_thread::get_id() != MainThread) {
        Log::Write(LogType::Exception, "Trying to dispatch a flux action on a background thread");
        return;
    }
    Deliver(action, Delivery::Immediate);
}

void Dispatcher::QueueEvent(FluxEvent fluxEvent)
{
    if (std::this_thread::get_id() != MainThread) {
        Log::Write(LogType::Exception, "Trying to queue a flux action on a background thread");
        return;
    }
    DispatcherState& state = State();
    state.QueuedEvents.push_back(std::move(fluxEvent));
    // A running loop finds the new event by itself, since it checks the queue again after each
    // delivery. A finished one has to be replaced.
    if (!state.Drain.IsRunning()) {
        state.Drain = state.Tasks.Run(QueueLoop());
    }
}

Signal<int, bool>& Dispatcher::OnStoreStateChanged()
{
    return State().OnStoreStateChanged;
}

Signal<IStore&>& Dispatcher::OnStoreRegistered()
{
    return State().OnStoreRegistered;
}

Signal<int>& Dispatcher::OnStoreUnRegistered()
{
    return State().OnStoreUnRegistered;
}

} // namespace Pipstone
