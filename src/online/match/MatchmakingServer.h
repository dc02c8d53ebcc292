#pragma once

#include "base/Json.h"
#include "base/Task.h"
#include "match/events/MatchParams.h"

namespace Pipstone {

enum class MatchMakerResult {
    None,
    Ok,
    ConnectionFailed,
    ServerMaintenance,
    VersionMismatch,
    InvalidListener,
    AccessFailed,
    InvalidRoom,
    InvalidRoomVersion,
    AdversaryTimeout,
};

/// Ends a search for an opponent with that result.
class MatchmakingFailure : public std::runtime_error {
public:
    explicit MatchmakingFailure(MatchMakerResult result) : std::runtime_error("Matchmaking failed"), Result(result) {}

    MatchMakerResult Result;
};

/// A waiting player, as the game writes it into the lobby.
struct LobbyEntry {
    std::string MatchID = "0";
    int Mode = 0;
    int Version = 0;
    std::string Ping;
    std::string IgnoreList;

    void Describe(JsonArchive& json);
};

/// The server keeps this player's numbers as decimal texts.
struct MatchPlayer {
    std::string ID;
    std::string Name;
    std::string Points;
    std::string Country;
    std::string Portrait;
    std::string XP;

    void Describe(JsonArchive& json);
};

/// The server's record of a match.
struct MatchEntry {
    /// 0 until the record is written.
    std::int64_t Timestamp = 0;
    int TurnMaxTime = 0;
    int Mode = 0;
    int MaxScore = 0;
    MatchPlayer Player1;
    MatchPlayer Player2;
    std::string Seed;

    bool HasValidNumbers() const;
    /// The match as that player sees it; nothing for someone who has no seat in it.
    std::optional<MatchParams> ParamsFor(const std::string& playerID) const;

    void Describe(JsonArchive& json);
};

/// What matchmaking asks of the server. `token` is the user's ID token. Those that give no `MatchMakerResult` throw
/// `MatchmakingFailure` or `DatabaseError`.
class MatchmakingServer {
public:
    static Task<MatchMakerResult> ValidateStatus(std::string token);
    /// Gives the room's identifier.
    static Task<std::string> CreateRoom(std::string token, int gameMode);
    /// Gives the match's identifier.
    static Task<std::string> JoinRoom(std::string token, std::string roomID);
    /// Reads again, a few times, while the record is missing or incomplete.
    static Task<MatchEntry> ReadMatch(std::string matchID);

    static std::string LobbyPath(const std::string& userID) { return "Lobby/" + userID; }
    static std::string RoomPath(const std::string& roomID) { return "Rooms/" + roomID; }
    static std::string MatchPath(const std::string& matchID) { return "Matches/" + matchID; }
};

} // namespace Pipstone
