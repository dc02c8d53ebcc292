#pragma once

#include "base/Task.h"
#include "platform/DatabaseLine.h"

#include <list>
#include <stdexcept>

namespace Pipstone {

/// The database refused an operation, or did not answer in time.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A node's value.
struct DataSnapshot {
    /// Empty when the node is absent. A node that holds the empty text has two quotes here.
    std::string RawJson;

    /// The text that the node holds; empty when it holds none.
    std::string Text() const;
};

/// The client of the realtime database. Operations apply in the order they were issued. After a lost connection it
/// connects again, signs in, listens again and finishes what was pending.
///
/// A write whose answer was lost may have been applied, and even overwritten since. Where the node is listened to, the
/// write is therefore repeated only when the node still holds what it held before.
class DatabaseClient {
public:
    using ValueCallback = std::function<void(const DataSnapshot&)>;
    using ErrorCallback = std::function<void(const DatabaseError&)>;

    DatabaseClient();

    // These throw `DatabaseError`. Without a limit they wait for a connection. One that is cancelled or runs out of
    // time before it has been sent never is.

    /// The empty text removes the node.
    Task<> Put(std::string path, std::string json, std::optional<Seconds> limit);
    Task<DataSnapshot> Get(std::string path, std::optional<Seconds> limit);

    /// Reports the current value on a later frame and then every change, our own included. The current value is left
    /// out while a write of ours is about to replace it. Identifiers count from 1.
    int Listen(const std::string& path, ValueCallback onValue, ErrorCallback onError);
    void StopListening(int listenerID);

private:
    enum class Action { Put, Get, Listen, StopListening };

    struct Operation {
        Action Kind = Action::Get;
        std::string Path;
        /// What is written, or what was read.
        std::string Value;
        /// Its request on the present line; 0 while it waits to be sent.
        std::int64_t Request = 0;
        /// For a write in doubt: what the node holds if the write was not applied.
        std::optional<std::string> ValueBefore;
        bool IsDone = false;
        std::string Error;
    };

    /// A node that is listened to.
    struct Watch {
        /// Nothing until the server has told.
        std::optional<std::string> Value;
        /// Whether the present line keeps `Value` up to date.
        bool IsLive = false;
    };

    struct Listener {
        std::string Path;
        ValueCallback OnValue;
        ErrorCallback OnError;
        std::optional<std::string> Shown;
    };

    using OperationPointer = std::shared_ptr<Operation>;

    Task<DataSnapshot> Perform(Operation request, std::optional<Seconds> limit);
    void Enqueue(Action kind, const std::string& path);
    bool IsQueued(Action kind, const std::string& path) const;

    Task<> StayConnected();
    Task<bool> Serve();
    void SendWaiting();
    bool SettleDoubt(const OperationPointer& write);
    void Receive(const DatabaseLine::Arrival& arrival);
    void Finish(OperationPointer operation, std::string error);
    void OnLineLost();

    /// The listeners of the path. Callbacks may add and remove listeners, so look each one up before calling it.
    std::vector<int> ListenersOf(const std::string& path) const;
    void Publish(const std::string& path);
    void FailListeners(const std::string& path, const DatabaseError& error);

    /// Only while it is signed in.
    std::unique_ptr<DatabaseLine> m_Line;
    /// Everything unanswered, oldest first.
    std::list<OperationPointer> m_Operations;
    std::map<std::string, Watch> m_Watches;
    std::map<int, Listener> m_Listeners;
    int m_LastListenerID = 0;
    TaskScope m_Tasks;
};

} // namespace Pipstone
