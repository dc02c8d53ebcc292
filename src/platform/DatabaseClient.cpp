/*
 * Keeps a queue of database operations that outlives any one connection. Puts, gets and listens
 * join `m_Operations`, and the `StayConnected` loop runs `Serve`, which passes arrivals to
 * `Receive` and sends what waits. `Finish` takes an operation out of the queue and releases its
 * waiter through `IsDone`. When a line goes, `OnLineLost` rewinds the queue so that the next line
 * can replay it in order. The values in `m_Watches` feed the listeners and also settle whether a
 * write with a lost answer must be repeated.
 */
#include "platform/DatabaseClient.h"

#include "base/Json.h"
#include "base/Log.h"
#include "platform/FirebaseAuth.h"
#include "platform/Reachability.h"

#include <algorithm>

namespace Pipstone {
namespace {

constexpr Seconds FirstPause = 250ms;
// The pause doubles before it is used, so failures in a row wait 0.5, 1, 2, 4 and then 4 seconds
// again. After a line that had signed in, the wait is 0.25 seconds.
constexpr Seconds LongestPause = 4s;

/// Gives false when the line is lost first, or the token is refused.
Task<bool> SignIn(DatabaseLine* line, std::string token)
{
    // Neither wait here can hang, because a line that owes its greeting or an answer for too long
    // counts as lost.
    co_await WaitUntil([line] { return line->IsOpen() || line->IsLost(); });
    if (line->IsLost()) {
        co_return false;
    }
    line->Send("auth", fmt::format(R"({{"cred":{}}})", ToJson(token)));
    std::optional<DatabaseLine::Arrival> answer;
    co_await WaitUntil([&] {
        answer = line->Take();
        return answer || line->IsLost();
    });
    if (answer && !answer->Error.empty()) {
        // This attempt still gives false. The refresh is for the next one, which asks for the
        // token anew.
        co_await FirebaseAuth::TokenAsync(TokenRefresh::Forced);
    }
    co_return answer && answer->Error.empty();
}

} // namespace

std::string DataSnapshot::Text() const
{
    return TryFromJson<std::string>(RawJson).value_or("");
}

DatabaseClient::DatabaseClient()
{
    m_Tasks.Run(StayConnected());
}

Task<> DatabaseClient::Put(std::string path, std::string json, std::optional<Seconds> limit)
{
    co_await Perform({.Kind = Action::Put, .Path = std::move(path), .Value = std::move(json)}, limit);
}

Task<DataSnapshot> DatabaseClient::Get(std::string path, std::optional<Seconds> limit)
{
    return Perform({.Kind = Action::Get, .Path = std::move(path)}, limit);
}

int DatabaseClient::Listen(const std::string& path, ValueCallback onValue, ErrorCallback onError)
{
    m_Listeners[++m_LastListenerID] = {.Path = path, .OnValue = std::move(onValue), .OnError = std::move(onError)};
    // A path that is already watched keeps its known value.
    m_Watches.try_emplace(path);
    Enqueue(Action::Listen, path);
    return m_LastListenerID;
}

void DatabaseClient::StopListening(int listenerID)
{
    // The extracted node keeps the path alive for the lines below. An unknown identifier gives an
    // empty node, and nothing happens.
    const auto removed = m_Listeners.extract(listenerID);
    if (removed && ListenersOf(removed.mapped().Path).empty()) {
        m_Watches.erase(removed.mapped().Path);
        Enqueue(Action::StopListening, removed.mapped().Path);
    }
}

Task<DataSnapshot> DatabaseClient::Perform(Operation request, std::optional<Seconds> limit)
{
    /// However the task ends, the operation is not sent afterwards.
    struct Withdrawal {
        OperationPointer Awaited;
        ~Withdrawal() { Awaited->IsDone = true; }
    };

    // The operation is shared between the queue and this task, so either may let go first. Setting
    // `IsDone` on the way out makes `SendWaiting` drop it if it is still unsent.
    const Withdrawal scope{m_Operations.emplace_back(std::make_shared<Operation>(std::move(request)))};
    const Operation& operation = *scope.Awaited;
    const FrameWait timeOut = RealDelay(limit.value_or(0s));
    co_await FrameWait{[&] { return operation.IsDone || (limit && timeOut.IsReady()); }};
    // `IsDone` decides, not the clock, so an answer that comes on the frame when the limit runs
    // out still counts.
    if (!operation.IsDone || !operation.Error.empty()) {
        throw DatabaseError(operation.Path + ": " + (operation.IsDone ? operation.Error : "timed out"));
    }
    co_return DataSnapshot{operation.Value};
}

void DatabaseClient::Enqueue(Action kind, const std::string& path)
{
    // Counted before the new operation joins, or it would count itself. If others wait, the next
    // pass of `Serve` sends them all in order.
    const bool isNext = std::ranges::count(m_Operations, 0, &Operation::Request) == 0;
    m_Operations.push_back(std::make_shared<Operation>(Operation{.Kind = kind, .Path = path}));
    // At once, because a game that is being paused leaves the lobby and then has no further frame.
    if (m_Line && isNext) {
        SendWaiting();
    }
}

bool DatabaseClient::IsQueued(Action kind, const std::string& path) const
{
    return std::ranges::any_of(m_Operations, [&](const OperationPointer& operation) {
        return operation->Kind == kind && operation->Path == path && !operation->IsDone;
    });
}

Task<> DatabaseClient::StayConnected()
{
    Seconds pause = FirstPause;
    while (true) {
        co_await FrameWait{[this] { return !m_Operations.empty(); }};
        const bool wasConnected = co_await Serve();
        OnLineLost();
        pause = wasConnected ? FirstPause : std::min(pause * 2, LongestPause);
        co_await RealDelay(pause);
    }
}

Task<bool> DatabaseClient::Serve()
{
    const std::optional<std::string> token = co_await FirebaseAuth::TokenAsync();
    const std::string user = FirebaseAuth::CurrentUserId();
    if (user.empty()) {
        // A copy is walked because `Finish` removes from the list, and the callbacks it runs may
        // add to it.
        for (const OperationPointer& operation : std::list(m_Operations)) {
            Finish(operation, "nobody is signed in");
        }
    }
    if (!token || !Reachability::IsOnline()) {
        co_return false;
    }
    auto line = std::make_unique<DatabaseLine>();
    if (!co_await SignIn(line.get(), *token)) {
        co_return false;
    }
    // Set only after the sign-in, since `Enqueue` sends at once on any line it finds here.
    m_Line = std::move(line);
    while (Reachability::IsOnline() && FirebaseAuth::CurrentUserId() == user) {
        // Arrivals are handled before the check for a lost line, so that answers already received
        // are not treated as lost. They also come before `SendWaiting`, which may need the values
        // they bring.
        while (const std::optional<DatabaseLine::Arrival> arrival = m_Line->Take()) {
            Receive(*arrival);
        }
        if (m_Line->IsLost()) {
            break;
        }
        SendWaiting();
        m_Line->KeepAlive();
        co_await NextFrame();
    }
    co_return true;
}

void DatabaseClient::SendWaiting()
{
    for (const OperationPointer& operation : std::list(m_Operations)) {
        if (operation->Request != 0) {
            continue;
        }
        if (operation->IsDone) {
            Finish(operation, "withdrawn");
            continue;
        }
        if (operation->ValueBefore && !SettleDoubt(operation)) {
            // Everything behind a write in doubt waits too, which keeps the order of issue.
            return;
        }
        if (operation->IsDone) {
            continue;
        }
        const auto send = [&](std::string_view action, const std::string& members) {
            // The extra members bring their own leading comma: writing 3 to "a/b" gives
            // {"p":"a/b","d":3}. A request number other than 0 marks the operation as sent.
            operation->Request = m_Line->Send(action, fmt::format(R"({{"p":{}{}}})", ToJson(operation->Path), members));
        };
        switch (operation->Kind) {
        case Action::Put:
            send("p", R"(,"d":)" + (operation->Value.empty() ? "null" : operation->Value));
            break;
        case Action::Get:
            send("g", R"(,"q":{})");
            break;
        case Action::Listen:
            send("q", R"(,"h":"")");
            break;
        case Action::StopListening:
            send("n", "");
            break;
        }
    }
}

/// Finishes a write that must not be repeated. Gives false while that cannot be told yet.
bool DatabaseClient::SettleDoubt(const OperationPointer& write)
{
    // Without a watch there is no value to compare with, so the write is simply repeated.
    const auto watch = m_Watches.find(write->Path);
    if (watch == m_Watches.end()) {
        return true;
    }
    const auto isUnderWay = [&](Action kind) {
        return std::ranges::any_of(m_Operations, [&](const OperationPointer& other) {
            return other->Kind == kind && other->Path == write->Path && other->Request != 0;
        });
    };
    if (!watch->second.IsLive) {
        // Wait only while a listen has been sent and its answer is due. A listen further back in
        // the queue could never go out if this write held the queue up.
        return !isUnderWay(Action::Listen);
    }
    // An earlier write that has just been repeated decides what this one will find.
    const bool followsRepeat = isUnderWay(Action::Put);
    // A live watch has a value, because `Finish` sets both together.
    const std::string current = *watch->second.Value;
    // Say the node held 1 and the writes of 2 and 3 lost their answers, so they expect 1 and 2. If
    // it now holds 1, both are repeated; if 2, the first is finished and the second repeated; if
    // 3, both are finished.
    if (!followsRepeat && (current != write->ValueBefore || current == write->Value)) {
        Finish(write, {});
    }
    return true;
}

void DatabaseClient::Receive(const DatabaseLine::Arrival& arrival)
{
    if (arrival.Request == 0) {
        // The value is stored even before the listen is answered, when `Publish` still holds it
        // back. Values for paths no longer watched are dropped.
        if (const auto watch = m_Watches.find(arrival.Path); watch != m_Watches.end()) {
            watch->second.Value = arrival.Value;
            Publish(arrival.Path);
        }
        return;
    }
    const auto answered = std::ranges::find(m_Operations, arrival.Request, &Operation::Request);
    if (answered != m_Operations.end()) {
        (*answered)->Value = arrival.Value;
        Finish(*answered, arrival.Error);
    }
}

void DatabaseClient::Finish(OperationPointer operation, std::string error)
{
    // The parameter is a copy of the pointer, so the operation and its path outlive this removal.
    // It must leave the queue before the checks of `IsQueued` below.
    m_Operations.remove(operation);
    operation->IsDone = true;
    operation->Error = std::move(error);

    const std::string& path = operation->Path;
    const auto watch = m_Watches.find(path);
    if (watch == m_Watches.end()) {
        return;
    }
    // After listen, stop and listen again on one path, the first answer arrives with the stop
    // still queued. It must not make the new watch live; the second answer does.
    if (operation->Kind == Action::Listen && !IsQueued(Action::StopListening, path)) {
        if (!operation->Error.empty()) {
            FailListeners(path, DatabaseError(path + ": " + operation->Error));
            // `FailListeners` has erased the watch, so `watch` may not be used any more.
            return;
        }
        watch->second = {.Value = watch->second.Value.value_or(""), .IsLive = true};
    }
    // A value that a listen brings is held back while a write to the path is queued. The last such
    // write publishes whatever the watch holds when it finishes, even if it was refused.
    if (!IsQueued(Action::Put, path)) {
        Publish(path);
    }
}

void DatabaseClient::OnLineLost()
{
    m_Line.reset();
    // The server has forgotten our listeners, so there is none to stop, and those that were set up need asking again.
    std::erase_if(m_Operations, [this](const OperationPointer& operation) {
        return operation->IsDone || operation->Kind == Action::StopListening ||
               (operation->Kind == Action::Listen && !m_Watches.contains(operation->Path));
    });
    // What each watched node holds if none of the writes sent so far was applied, moved forward
    // write by write below.
    std::map<std::string, std::optional<std::string>> expected;
    for (auto& [path, watch] : m_Watches) {
        expected[path] = watch.Value;
        if (std::exchange(watch.IsLive, false) || !IsQueued(Action::Listen, path)) {
            // At the front, so that the current value is known before a write in doubt is judged.
            m_Operations.push_front(std::make_shared<Operation>(Operation{.Kind = Action::Listen, .Path = path}));
        }
    }
    for (const OperationPointer& operation : m_Operations) {
        const bool wasSent = std::exchange(operation->Request, 0) != 0;
        std::optional<std::string>& value = expected[operation->Path];
        if (operation->Kind == Action::Put && wasSent && value) {
            const auto before = std::exchange(value, operation->Value);
            // With a node at 1 and writes of 2 and 3 sent, the first gets 1 as its value before
            // and the second gets 2. A value from an earlier loss is kept.
            operation->ValueBefore = operation->ValueBefore ? operation->ValueBefore : before;
        }
    }
}

std::vector<int> DatabaseClient::ListenersOf(const std::string& path) const
{
    std::vector<int> found;
    for (const auto& [id, listener] : m_Listeners) {
        if (listener.Path == path) {
            found.push_back(id);
        }
    }
    return found;
}

void DatabaseClient::Publish(const std::string& path)
{
    // A copy, because a callback may stop the last listener and so erase the watch.
    const Watch watch = m_Watches.at(path);
    if (!watch.IsLive) {
        return;
    }
    for (const int id : ListenersOf(path)) {
        const auto listener = m_Listeners.find(id);
        // A new listener has nothing in `Shown`, so even an absent node is reported to it once.
        // After that it hears only of differing values.
        if (listener != m_Listeners.end() && std::exchange(listener->second.Shown, watch.Value) != watch.Value) {
            LogFailures([&, onValue = listener->second.OnValue] { onValue({*watch.Value}); });
        }
    }
}

void DatabaseClient::FailListeners(const std::string& path, const DatabaseError& error)
{
    // Erased before the callbacks run, so that one that listens again starts with a fresh watch.
    m_Watches.erase(path);
    for (const int id : ListenersOf(path)) {
        if (const auto removed = m_Listeners.extract(id); removed && removed.mapped().OnError) {
            LogFailures([&] { removed.mapped().OnError(error); });
        }
    }
}

} // namespace Pipstone
