#pragma once

#include "framework/essentials/EngineSingleton.h"
#include "online/match/MatchmakingServer.h"

namespace Pipstone {

/// Finds the opponent of an online match, in the lobby or through a private room, and opens the channel to them.
///
/// There is one search at a time. It ends in exactly one of its callbacks, on a later frame, unless it is left or
/// replaced first: then it cleans up and says nothing.
class FirebaseMatchHandler final : public EngineSingleton<FirebaseMatchHandler> {
public:
    using MatchCallback = std::function<void(const MatchParams&)>;
    using FailureCallback = std::function<void(MatchMakerResult)>;

    /// The lobby screen has opened. Without this a lobby search reports neither a match nor a time-out.
    void InitializeLobby() { m_IsLobbyActive = true; }
    /// `onTimeout` runs when nobody came within `timeoutDelay` seconds, and when there is no ID token to be had.
    void JoinLobby(int gameMode, int timeoutDelay, MatchCallback onMatchStart, FailureCallback onMatchStartFailed,
                   std::function<void()> onTimeout, std::string ignoreList = {});
    /// Also gives up a match that has been found but has not started. `callback` runs if the player was waiting.
    void LeaveLobby(const std::function<void()>& callback = {});

    void CreateRoom(int gameMode, MatchCallback onMatchStart, FailureCallback onMatchStartFailed,
                    std::function<void(const std::string&)> onRoomCreated);
    void JoinRoom(std::string roomID, MatchCallback onMatchStart, FailureCallback onMatchStartFailed);
    /// Gives up creating or joining a room. One of the callbacks runs if there was an open room to remove.
    void LeaveRoom(std::function<void()> callback = {}, std::function<void()> fallback = {});

protected:
    /// Every remote opponent is found here, so this is where the match learns how to seat one.
    void Initialize() override;
    /// A paused player leaves the lobby, and joins it again on resuming.
    void OnPause(bool paused) override;

private:
    enum class Entry { None, Lobby, Room };

    /// What the caller asked for.
    struct Search {
        Entry Kind = Entry::None;
        int GameMode = 0;
        Seconds TimeoutDelay{};
        std::string IgnoreList;
        MatchCallback OnMatchStart;
        FailureCallback OnMatchStartFailed;
        std::function<void()> OnTimeout;
        std::function<void(const std::string&)> OnRoomCreated;
    };

    /// How far the search has come.
    struct Progress {
        int ListenerID = 0;
        std::string RoomID;
        std::string MatchID;
        /// Why the database let the wait down.
        std::optional<std::string> Error;
        /// Until the match starts, the channel closes with the search.
        bool OwnsChannel = false;
        bool GameStarted = false;
    };

    void Begin(Search search, Task<bool> findMatch);
    Task<> Conduct(Task<bool> findMatch);
    /// Ends the search, undoes what it has set up, and gives it back.
    Search EndSearch();
    void StopWaiting();

    // These put the match's identifier into `m_Progress`. False stands for the lobby's time-out.
    Task<bool> WaitInLobby();
    Task<bool> WaitInOwnRoom();
    Task<bool> EnterRoom(std::string roomID);

    void ListenForMatch(const std::string& path);
    bool HasMatch() const { return !m_Progress.MatchID.empty(); }
    void RequireNoError() const;
    /// A failure fails the wait.
    Task<> Write(Task<> write);
    Task<> PingLobby(std::string path);
    Task<> PingRoom(std::string path);
    Task<MatchParams> PrepareGame();

    Search m_Search;
    Progress m_Progress;
    bool m_IsLobbyActive = false;
    /// The search that a pause has interrupted.
    std::optional<Search> m_PausedLobby;
    int m_PingCount = 0;
    /// Outlives the searches, to remove the rooms that they leave behind.
    TaskScope m_Chores;
    TaskScope m_Waiting;
    TaskScope m_Flow;
};

} // namespace Pipstone
