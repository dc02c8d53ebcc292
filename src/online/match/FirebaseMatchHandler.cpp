/*
 * Runs a single search for an online opponent, through the lobby or a room, as a chain of
 * coroutines. The public calls pack their arguments into m_Search and hand Begin a task that waits
 * for a match. Conduct awaits that task, lets PrepareGame read the match and open the channel, and
 * then reports one result. m_Progress records what the search has set up, and EndSearch undoes it
 * from there. m_Flow carries the search itself, m_Waiting its pings and writes, and m_Chores the
 * room removals that must go on after a search has ended.
 */
#include "online/match/FirebaseMatchHandler.h"

#include "base/Log.h"
#include "match/opponents/AdversaryManager.h"
#include "online/backend/FirebaseDB.h"
#include "online/match/FirebaseCommunicator.h"
#include "online/match/RemoteAdversary.h"
#include "platform/CrashReporter.h"
#include "platform/FirebaseAuth.h"
#include "services/analytics/AnalyticsManager.h"

namespace Pipstone {
namespace {

using enum MatchMakerResult;

constexpr Seconds LobbyPingInterval = 5s;
constexpr Seconds RoomPingInterval = 15s;
// With 15 s between them, 20 pings keep a room fresh for 300 s. The wait for an opponent has no
// limit of its own and goes on after the last ping.
constexpr int MaxRoomPings = 20;
constexpr Seconds StartGameTimeout = 30s;

// An empty callback is skipped, so callers may leave out the ones they do not need.
template <class Callback, class... Args>
void Call(const Callback& callback, const Args&... args)
{
    if (callback) {
        callback(args...);
    }
}

// Turns each status other than Ok into an exception, which passes through the waiting task and
// reaches Conduct as the result to report.
Task<> RequireOpenServer(std::string token)
{
    if (const MatchMakerResult status = co_await MatchmakingServer::ValidateStatus(std::move(token)); status != Ok) {
        throw MatchmakingFailure(status);
    }
}

Task<std::string> TokenForRooms()
{
    const std::optional<std::string> token = co_await FirebaseAuth::TokenAsync();
    // Without a token a room fails with ConnectionFailed, whereas WaitInLobby treats the same case
    // as a time-out.
    if (!token) {
        throw MatchmakingFailure(ConnectionFailed);
    }
    co_await RequireOpenServer(*token);
    co_return *token;
}

Task<> RemoveRoom(std::string roomID, std::function<void()> callback = {}, std::function<void()> fallback = {})
{
    Log::Info("[CreateRoomView] Leaving room: {} ", MatchmakingServer::RoomPath(roomID));
    try {
        co_await FirebaseDB::RemoveValue(MatchmakingServer::RoomPath(roomID), BackendTimeout);
    } catch (const DatabaseError&) {
        // The fallback takes the callback's place, so a single call below serves both outcomes.
        // The database error ends here and does not reach whoever runs the task.
        callback = std::move(fallback);
    }
    Call(callback);
}

/// A request for a room runs to its end even when the player leaves, or the room would stay open with nobody in it.
struct RoomOrder {
    std::string RoomID;
    std::exception_ptr Failure;
    bool IsAnswered = false;

    static Task<> Place(std::shared_ptr<RoomOrder> order, std::string token, int gameMode)
    {
        try {
            order->RoomID = co_await MatchmakingServer::CreateRoom(std::move(token), gameMode);
        } catch (const std::exception&) {
            // The failure is kept for OrderRoom to rethrow, because this task runs in another
            // scope and its exception would not reach the search by itself.
            order->Failure = std::current_exception();
        }
        order->IsAnswered = true;
        // Whoever still waits for the room takes it, and lets go of the order.
        co_await WaitUntil([&] { return order.use_count() == 1; });
        // An identifier that is still here was not collected: OrderRoom was cancelled and dropped
        // its share of the order. After a normal hand-over or a failed request the text is empty
        // and nothing is removed.
        if (!order->RoomID.empty()) {
            co_await RemoveRoom(order->RoomID);
        }
    }
};

Task<std::string> OrderRoom(TaskScope* chores, std::string token, int gameMode)
{
    const auto order = std::make_shared<RoomOrder>();
    // The order goes into the chores scope because EndSearch cancels m_Flow, where this coroutine
    // runs, but leaves m_Chores alone.
    chores->Run(RoomOrder::Place(order, std::move(token), gameMode));
    co_await WaitUntil([&] { return order->IsAnswered; });
    if (order->Failure) {
        std::rethrow_exception(order->Failure);
    }
    // Emptying RoomID tells Place that the room has a new owner. If it were merely copied, Place
    // would remove the room as soon as this coroutine let go of the order.
    co_return std::exchange(order->RoomID, {});
}

} // namespace

void FirebaseMatchHandler::Initialize()
{
    AdversaryManager::SetRemoteSeatFactory(
        [](std::function<void()> onPlayerExit) { return std::make_unique<RemoteAdversary>(std::move(onPlayerExit)); });
}

void FirebaseMatchHandler::JoinLobby(int gameMode, int timeoutDelay, MatchCallback onMatchStart,
                                     FailureCallback onMatchStartFailed, std::function<void()> onTimeout,
                                     std::string ignoreList)
{
    // A listener means that a search is already waiting. That search stays as it is, and just the
    // new caller hears InvalidListener. The report runs in m_Flow, so it is dropped if the running
    // search ends first.
    if (m_Progress.ListenerID != 0) {
        m_Flow.RunAfter(0s, [onMatchStartFailed] { Call(onMatchStartFailed, InvalidListener); });
        return;
    }
    m_PingCount = 0;
    Begin({.Kind = Entry::Lobby,
           .GameMode = gameMode,
           .TimeoutDelay = Seconds(timeoutDelay),
           .IgnoreList = std::move(ignoreList),
           .OnMatchStart = std::move(onMatchStart),
           .OnMatchStartFailed = std::move(onMatchStartFailed),
           .OnTimeout = std::move(onTimeout)},
          WaitInLobby());
}

void FirebaseMatchHandler::LeaveLobby(const std::function<void()>& callback)
{
    Log::Info("Leaving lobby...");
    m_IsLobbyActive = false;
    m_PausedLobby.reset();
    if (m_Search.Kind == Entry::Lobby) {
        // Has to be read before EndSearch, which sets the listener back to 0. While the token is
        // being fetched, or once PrepareGame has stopped the wait, there is no listener and the
        // callback does not run.
        const bool wasWaiting = m_Progress.ListenerID != 0;
        EndSearch();
        if (wasWaiting) {
            Call(callback);
        }
    }
}

void FirebaseMatchHandler::CreateRoom(int gameMode, MatchCallback onMatchStart, FailureCallback onMatchStartFailed,
                                      std::function<void(const std::string&)> onRoomCreated)
{
    Begin({.Kind = Entry::Room,
           .GameMode = gameMode,
           .OnMatchStart = std::move(onMatchStart),
           .OnMatchStartFailed = std::move(onMatchStartFailed),
           .OnRoomCreated = std::move(onRoomCreated)},
          WaitInOwnRoom());
}

void FirebaseMatchHandler::JoinRoom(std::string roomID, MatchCallback onMatchStart, FailureCallback onMatchStartFailed)
{
    Begin({.Kind = Entry::Room,
           .OnMatchStart = std::move(onMatchStart),
           .OnMatchStartFailed = std::move(onMatchStartFailed)},
          EnterRoom(std::move(roomID)));
}

void FirebaseMatchHandler::LeaveRoom(std::function<void()> callback, std::function<void()> fallback)
{
    if (m_Search.Kind != Entry::Room) {
        return;
    }
    // Taking the identifier out first keeps StopWaiting from removing the room without the
    // caller's callbacks. It is empty while a room is still on order, for a player who joined
    // someone else's room, and once a match has been found.
    const std::string roomID = std::exchange(m_Progress.RoomID, {});
    EndSearch();
    if (!roomID.empty()) {
        m_Chores.Run(RemoveRoom(roomID, std::move(callback), std::move(fallback)));
    }
}

void FirebaseMatchHandler::OnPause(bool paused)
{
    Log::Info("[MatchFinder] OnApplicationPause: {}", paused);
    // WaitInLobby clears m_IsLobbyActive when its wait ends, so a pause while the found match is
    // being prepared does not interrupt it.
    if (paused && m_IsLobbyActive && m_Search.Kind == Entry::Lobby) {
        m_PausedLobby = EndSearch();
    } else if (!paused && m_PausedLobby) {
        // Begin takes the search by value, so it works on a copy and can reset m_PausedLobby.
        // m_PingCount is not set back here, so the new lobby entry goes on counting from the old
        // one.
        Begin(*m_PausedLobby, WaitInLobby());
    }
}

void FirebaseMatchHandler::Begin(Search search, Task<bool> findMatch)
{
    // The previous search is cleaned up before m_Search is overwritten, since EndSearch empties
    // both m_Search and m_Progress. Doing it later would wipe out the new request.
    EndSearch();
    m_PausedLobby.reset();
    m_Search = std::move(search);
    m_Flow.Run(Conduct(std::move(findMatch)));
}

Task<> FirebaseMatchHandler::Conduct(Task<bool> findMatch)
{
    std::optional<MatchParams> match;
    MatchMakerResult result = Ok;
    try {
        // False leaves match empty and result at Ok, which is how a time-out is told from a
        // failure below. The two room tasks return true or throw, so this case belongs to the
        // lobby.
        if (co_await findMatch) {
            match = co_await PrepareGame();
        }
    } catch (const MatchmakingFailure& failure) {
        result = failure.Result;
    } catch (const DatabaseError& error) {
        Log::Warning("[MatchFinder] OnAccessServerFailed: {}", error.what());
        result = AccessFailed;
    }
    // Ended first, because a callback may begin the next search.
    const Search search = EndSearch();
    if (match) {
        Call(search.OnMatchStart, *match);
    } else if (result == Ok) {
        Call(search.OnTimeout);
    } else {
        Call(search.OnMatchStartFailed, result);
    }
}

FirebaseMatchHandler::Search FirebaseMatchHandler::EndSearch()
{
    m_Flow.CancelAll();
    StopWaiting();
    // StopWaiting must come before this, as it needs the listener and room identifiers that the
    // exchange clears. OwnsChannel is still set if the opponent did not answer or the player left
    // during the start, and then the channel is closed.
    if (const Progress progress = std::exchange(m_Progress, {}); progress.OwnsChannel) {
        FirebaseCommunicator::Instance().Close();
    }
    return std::exchange(m_Search, {});
}

void FirebaseMatchHandler::StopWaiting()
{
    // Pings stop first, so that none is sent to a room whose removal starts below. MatchID stays
    // in place, because PrepareGame calls this and reads the match afterwards.
    m_Waiting.CancelAll();
    FirebaseDB::RemoveValueChangeListener(std::exchange(m_Progress.ListenerID, 0));
    if (!m_Progress.RoomID.empty()) {
        m_Chores.Run(RemoveRoom(std::exchange(m_Progress.RoomID, {})));
    }
}

Task<bool> FirebaseMatchHandler::WaitInLobby()
{
    const std::optional<std::string> token = co_await FirebaseAuth::TokenAsync();
    if (!token) {
        co_return false;
    }
    co_await RequireOpenServer(*token);
    if (!FirebaseAuth::CurrentUser()) {
        throw MatchmakingFailure(InvalidListener);
    }

    const std::string path = MatchmakingServer::LobbyPath(FirebaseAuth::CurrentUserId());
    const LobbyEntry entry{.Mode = m_Search.GameMode,
                           .Version = FirebaseCommunicator::Version,
                           .Ping = std::to_string(++m_PingCount),
                           .IgnoreList = m_Search.IgnoreList};
    // Runs beside the wait instead of before it. Should the write fail, Write stores the error and
    // the wait below ends at once.
    m_Waiting.Run(Write(FirebaseDB::PostJSON(path, ToJson(entry), BackendTimeout)));
    m_Waiting.Run(PingLobby(path));
    ListenForMatch(path);

    const Seconds openedTime = Clock::GameTime();
    const bool isFound = co_await WaitUntil([this] { return HasMatch() || m_Progress.Error; }, m_Search.TimeoutDelay);
    // The wait also returns true for an error, so isFound can be trusted just after this check. A
    // match that arrived together with an error still counts.
    RequireNoError();
    // Clearing the flag also ends the loop in PingLobby, and the next lobby search needs
    // InitializeLobby again. If it was already clear, EndSearch has emptied the callbacks, so the
    // false returned here reports nothing.
    if (!std::exchange(m_IsLobbyActive, false)) {
        EndSearch();
        co_return false;
    }
    const std::string waited = fmt::format("{:.2f}", (Clock::GameTime() - openedTime).count());
    if (isFound) {
        AnalyticsManager::LogEvent("PlayOnline_MatchFound", {{"MatchFound", waited}});
        Log::Info("[MatchFinder] OnLobbyValueChanged: Match found!");
    } else {
        AnalyticsManager::LogEvent("PlayOnline_Timeout", {{"Timeout", waited}});
    }
    co_return isFound;
}

Task<bool> FirebaseMatchHandler::WaitInOwnRoom()
{
    const std::string token = co_await TokenForRooms();
    const std::string roomID = co_await OrderRoom(&m_Chores, token, m_Search.GameMode);
    m_Progress.RoomID = roomID;
    m_Waiting.Run(PingRoom(MatchmakingServer::RoomPath(roomID)));
    ListenForMatch(MatchmakingServer::RoomPath(roomID));
    // The copy, and the wait for a later frame, let the callback leave the room.
    LogFailures([&, onRoomCreated = m_Search.OnRoomCreated] { Call(onRoomCreated, roomID); });
    co_await FrameWait{[this] { return HasMatch() || m_Progress.Error; }};
    RequireNoError();
    AnalyticsManager::LogEvent("CreateRoomResult_MatchFound");
    Log::Info("[CreateRoomView] OnMatchValueChanged: Match found!");
    co_return true;
}

Task<bool> FirebaseMatchHandler::EnterRoom(std::string roomID)
{
    const std::string token = co_await TokenForRooms();
    // The server's answer names the match directly, so there is no node to listen to and no ping
    // to send.
    m_Progress.MatchID = co_await MatchmakingServer::JoinRoom(token, std::move(roomID));
    co_return true;
}

void FirebaseMatchHandler::ListenForMatch(const std::string& path)
{
    const auto onValue = [this](const DataSnapshot& matchID) {
        // The first identifier wins and later changes are ignored. A waiting entry is written with
        // "0", which means no match yet, and an empty text leaves HasMatch false.
        if (!HasMatch() && matchID.Text() != "0") {
            m_Progress.MatchID = matchID.Text();
        }
    };
    const auto onError = [this](const DatabaseError& error) { m_Progress.Error = error.what(); };
    m_Progress.ListenerID =
        FirebaseDB::AddValueChangeListener(path + "/MatchID", IfAlive(this, onValue), IfAlive(this, onError));
}

void FirebaseMatchHandler::RequireNoError() const
{
    if (m_Progress.Error && !HasMatch()) {
        throw DatabaseError(*m_Progress.Error);
    }
}

Task<> FirebaseMatchHandler::Write(Task<> write)
{
    try {
        co_await write;
    } catch (const DatabaseError& error) {
        m_Progress.Error = error.what();
    }
}

Task<> FirebaseMatchHandler::PingLobby(std::string path)
{
    co_await Delay(LobbyPingInterval);
    while (m_IsLobbyActive) {
        // The next ping is timed from before the write. If a write takes 2 s, about 3 s of waiting
        // remain, and the write's own limit of 5 s keeps it from running far into the next turn.
        const FrameWait nextPing = Delay(LobbyPingInterval);
        Log::Info("Ping: {0}/Ping/{1}", path, ++m_PingCount);
        try {
            co_await FirebaseDB::PostString(path + "/Ping", std::to_string(m_PingCount), LobbyPingInterval);
        } catch (const DatabaseError& error) {
            Log::Info("[MatchFinder] The next ping makes up for this one: {}", error.what());
        }
        co_await WaitUntil(nextPing.IsReady);
    }
}

Task<> FirebaseMatchHandler::PingRoom(std::string path)
{
    for (int count = 1; count <= MaxRoomPings; ++count) {
        co_await Delay(RoomPingInterval);
        // The write is not awaited, so a slow one does not put off the next ping. Unlike in the
        // lobby, a failed ping ends the wait, through Write.
        m_Waiting.Run(Write(FirebaseDB::PostString(path + "/Ping", std::to_string(count), BackendTimeout)));
    }
}

Task<MatchParams> FirebaseMatchHandler::PrepareGame()
{
    // The match is settled, so the listener and pings go, and with them the player's own room.
    StopWaiting();
    const MatchEntry match = co_await MatchmakingServer::ReadMatch(m_Progress.MatchID);
    CrashReporter::SetCustomKey("MatchID", m_Progress.MatchID);
    CrashReporter::SetCustomKey("Player1", match.Player1.ID);
    CrashReporter::SetCustomKey("Player2", match.Player2.ID);
    const std::optional<MatchParams> params = match.ParamsFor(FirebaseAuth::CurrentUserId());
    if (!params) {
        throw DatabaseError("The match has no seat for this player");
    }
    Log::Info("I am player{}", params->IsPlayer1 ? 1 : 2);

    const std::string seats = MatchmakingServer::MatchPath(m_Progress.MatchID) + "/Player";
    FirebaseCommunicator& channel = FirebaseCommunicator::Instance();
    // Our own seat comes first and the opponent's second: player 2 connects with ".../Player2" and
    // ".../Player1". From the next line on, a failure or an early leave closes the channel.
    channel.Connect(seats + (params->IsPlayer1 ? "1" : "2"), seats + (params->IsPlayer1 ? "2" : "1"));
    m_Progress.OwnsChannel = true;
    channel.RegisterOnReceiverCallback(IfAlive(this, [this](const MatchMessage& message) {
        if (message.Operation == MatchOperation::StartGame) {
            m_Progress.GameStarted = true;
            // What follows waits in the channel for the opponent's seat.
            FirebaseCommunicator::Instance().UnRegisterOnReceiverCallback();
        }
    }));
    // Sent after the receiver is in place, so an answer finds someone listening. The game starts
    // when the opponent's StartGame has arrived, or fails after 30 s.
    channel.SendMessage({.Operation = MatchOperation::StartGame});
    if (!co_await WaitUntil([this] { return m_Progress.GameStarted; }, StartGameTimeout)) {
        throw MatchmakingFailure(AdversaryTimeout);
    }
    // Gives the channel up before Conduct calls EndSearch, which would otherwise close it just as
    // the match begins.
    m_Progress.OwnsChannel = false;
    co_return *params;
}

} // namespace Pipstone
