/*
 * Checks the order and the reach of event delivery, from the dispatcher to its stores and from a
 * store to its observers. The listeners append their IDs to one shared list, so its content gives
 * both who was called and in what order. React lets a test change registrations, edit the event or
 * throw in the middle of a delivery.
 */
#include "framework/flux/BaseMonoStore.h"
#include "support/GameTest.h"

#include <thread>

namespace Pipstone {
namespace {

using testing::ElementsAre;

// Copies of an event of this kind lead to the same record, so a store's change is seen by whoever
// holds the event.
struct Shared : IFluxEvent {
    int Count = 0;
};

struct Copied : IValueEvent {
    int Count = 0;
};

/// Serves as a store and as an observer, and writes its name down when it is called.
struct Listener final : IStore, IObserver {
    Listener(int id, std::vector<int>& calls) : ID(id), Calls(calls) {}

    int StoreID() const override { return ID; }
    void Refresh(const FluxEvent& event) override { OnDispatch(event); }

    void OnDispatch(const FluxEvent& event) override
    {
        if (event) {
            // Noted before React runs, so a delivery that ends in an exception is still counted.
            Calls.push_back(ID);
            React(event);
        }
    }

    int ID;
    std::vector<int>& Calls;
    std::function<void(const FluxEvent&)> React = [](const FluxEvent&) {};
};

// Passes each action on to its observers, which puts an emission inside a dispatch.
struct SceneStore final : BaseMonoStore<SceneStore> {
    int StoreID() const override { return 9; }
    void OnDispatch(const FluxEvent& action) override { EmitChanges(action); }
};

class FluxTest : public GameTest {
protected:
    void RegisterStores()
    {
        for (Listener* store : {&First, &Second, &Third}) {
            Dispatcher::RegisterStore(store);
        }
    }

    std::vector<int> Calls;
    Listener First{1, Calls};
    Listener Second{2, Calls};
    Listener Third{3, Calls};
};

TEST_F(FluxTest, TheNewestStoreHearsFirstAndARemovedOneNotAtAll)
{
    RegisterStores();
    // Stores are told apart by StoreID, not by address, so a second object with ID 1 is refused
    // and First keeps its place.
    Listener twin(1, Calls);
    EXPECT_THROW(Dispatcher::RegisterStore(&twin), std::logic_error);
    Dispatcher::Dispatch(Shared{});
    // Third is called first and removes Second before its turn, so the second dispatch adds only 3
    // and 1.
    Third.React = [&](const FluxEvent&) { Dispatcher::UnregisterStore(&Second); };
    Dispatcher::Dispatch(Shared{});
    EXPECT_THAT(Calls, ElementsAre(3, 2, 1, 3, 1));
}

TEST_F(FluxTest, StoresShareARecordUnlessItIsAValue)
{
    RegisterStores();
    First.React = Second.React = [](const FluxEvent& event) {
        event.Is<Shared>() ? ++event.As<Shared>()->Count : ++event.As<Copied>()->Count;
    };
    const FluxEvent shared = Shared{};
    const FluxEvent copied = Copied{};
    Dispatcher::Dispatch(shared);
    Dispatcher::Dispatch(copied);
    EXPECT_EQ(shared.As<Shared>()->Count, 2);
    EXPECT_EQ(copied.As<Copied>()->Count, 0);
}

TEST_F(FluxTest, QueuedEventsComeOneAFrameAndSurviveAFailingStore)
{
    Dispatcher::RegisterStore(&First);
    First.React = [](const FluxEvent&) { throw std::runtime_error("store"); };
    Dispatcher::QueueEvent(Shared{});
    Dispatcher::QueueEvent(Shared{});
    // The count is read before each frame: nothing arrives at queueing time, then one event a
    // frame. The repeated 2 shows that the queue has run dry and that a failed event is not
    // delivered again.
    for (const std::size_t delivered : {0, 1, 2, 2}) {
        EXPECT_EQ(Calls.size(), delivered);
        StepFrames(1);
    }
    std::thread([] { Dispatcher::Dispatch(Shared{}); }).join();
    EXPECT_THAT(TakeErrors(), ElementsAre("store", "store", "Trying to dispatch a flux action on a background thread"));
}

TEST_F(FluxTest, ObserversThatLeaveDuringAnEmissionDisturbNobody)
{
    const Ref<SceneStore> store = SceneObject::Create("Store")->AddComponent<SceneStore>();
    Listener fourth(4, Calls);
    // First is registered twice but may be called only once.
    for (Listener* observer : {&First, &Second, &Third, &fourth, &First}) {
        store->RegisterObserver(observer);
    }
    // Removes one observer already called, the one running and one still to come. The fourth must
    // neither be skipped nor called twice because of the gaps.
    Second.React = [&](const FluxEvent&) {
        for (const Listener* observer : {&First, &Second, &Third}) {
            store->UnregisterObserver(observer);
        }
    };
    Dispatcher::Dispatch(Shared{});
    EXPECT_THAT(Calls, ElementsAre(1, 2, 4));

    EXPECT_FALSE(SceneObject::Create("Twin")->AddComponent<SceneStore>());
    EXPECT_EQ(SceneStore::Instance(), store);
    store->Dispose();
    EXPECT_FALSE(Dispatcher::IsStoreRegistered(9));
}

} // namespace
} // namespace Pipstone
