/*
 * Puts matchmaking's questions to the server and turns the answers into results, identifiers or
 * match parameters. Status, room creation and joining go over HTTP with the user's token, while
 * the match record is read from the database. A search asks for the status first, then obtains a
 * match identifier, and ReadMatch turns that into a MatchEntry, from which ParamsFor draws one
 * player's view. The Describe methods fix the field names of the JSON on both ways.
 */
#include "online/match/MatchmakingServer.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "online/backend/FirebaseDB.h"
#include "online/match/FirebaseCommunicator.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"

namespace Pipstone {
namespace {

using enum MatchMakerResult;

constexpr int MaxRoomRequests = 3;
constexpr int MaxMatchReads = 5;
constexpr Seconds MatchReadDelay = 1000ms;

struct ServerStatus {
    /// The lowest protocol that may play.
    int Version = 0;
    int Active = 0;

    void Describe(JsonArchive& json)
    {
        json.Field("Version", Version);
        json.Field("Active", Active);
    }
};

/// An identifier from the server must not lead to another node.
bool IsNodeName(const std::string& identifier)
{
    return !identifier.empty() && identifier.find('/') == std::string::npos;
}

// Every request carries the protocol version: route "/joinRoom" with query "rid=abc" ends in
// "/joinRoom?v=<Version>&rid=abc". The query goes in as it is, so callers must encode their
// values. As this is no coroutine, the address is built before it returns, and route need not
// outlive the call.
Task<HttpResponse> Post(const std::string& token, std::string_view route, const std::string& query)
{
    std::string url =
        fmt::format("{}{}?v={}&{}", Settings::Text("FunctionsUrl"), route, FirebaseCommunicator::Version, query);
    return FirebaseAuth::SendWithToken({.Method = HttpMethod::POST, .Url = std::move(url)}, token);
}

// The body of a refusal is a number: "2" gives InvalidRoomVersion and "-1" gives AccessFailed.
// Other numbers, and texts that are no number, give InvalidRoom.
MatchMakerResult JoinRefusal(const std::string& body)
{
    const std::optional<int> code = ParseNumber(body);
    if (code == 2) {
        return InvalidRoomVersion;
    }
    return code == -1 ? AccessFailed : InvalidRoom;
}

} // namespace

void LobbyEntry::Describe(JsonArchive& json)
{
    // FirebaseMatchHandler listens to the child "MatchID" and writes its pings to the child
    // "Ping", so these names must stay the same in both places.
    json.Field("MatchID", MatchID);
    json.Field("Mode", Mode);
    json.Field("Version", Version);
    json.Field("Ping", Ping);
    json.Field("IgnoreList", IgnoreList);
}

void MatchPlayer::Describe(JsonArchive& json)
{
    json.Field("ID", ID);
    json.Field("Name", Name);
    json.Field("Points", Points);
    json.Field("Country", Country);
    json.Field("Portrait", Portrait);
    json.Field("XP", XP);
}

bool MatchEntry::HasValidNumbers() const
{
    // What is tested is whether a number could be read, not its value, so "0" passes. XP is left
    // out, since ParamsFor takes 0 for one that it cannot read.
    return ParseNumber(Seed) && ParseNumber(Player1.Points) && ParseNumber(Player1.Portrait) &&
           ParseNumber(Player2.Points) && ParseNumber(Player2.Portrait);
}

std::optional<MatchParams> MatchEntry::ParamsFor(const std::string& playerID) const
{
    // The empty identifier is refused first, because it would equal the ID of a seat that has not
    // been filled in.
    if (playerID.empty() || (playerID != Player1.ID && playerID != Player2.ID)) {
        return std::nullopt;
    }
    // The P2 fields describe the opponent, whichever seat that is. For the player in seat 2,
    // IsPlayer1 is false and P2Name is Player1.Name.
    const MatchPlayer& opponent = playerID == Player1.ID ? Player2 : Player1;
    return MatchParams{.IsPlayer1 = playerID == Player1.ID,
                       .P2Name = opponent.Name,
                       .P2Country = opponent.Country,
                       .P2Portrait = ParseNumber(opponent.Portrait).value_or(0),
                       .P2Points = ParseNumber(opponent.Points).value_or(0),
                       .P2XP = ParseNumber<std::int64_t>(opponent.XP).value_or(0),
                       .Timestamp = Timestamp,
                       .Mode = Mode,
                       .MaxScore = MaxScore,
                       .TurnMaxTime = TurnMaxTime,
                       .Seed = ParseNumber(Seed).value_or(0)};
}

void MatchEntry::Describe(JsonArchive& json)
{
    json.Field("Timestamp", Timestamp);
    json.Field("TurnMaxTime", TurnMaxTime);
    json.Field("Mode", Mode);
    json.Field("MaxScore", MaxScore);
    // FirebaseMatchHandler builds the channel's two paths from the names of these children.
    json.Field("Player1", Player1);
    json.Field("Player2", Player2);
    json.Field("Seed", Seed);
}

Task<MatchMakerResult> MatchmakingServer::ValidateStatus(std::string token)
{
    const std::string url = Settings::Text("ServerStatusUrl");
    if (url.empty()) {
        Log::Warning("[MatchHandler] ValidateStatus: Server version URL is not set");
        co_return ConnectionFailed;
    }
    const HttpResponse response = co_await FirebaseAuth::SendWithToken({.Url = url}, std::move(token));
    const auto status = response.IsSuccess() ? TryFromJson<ServerStatus>(response.Body) : std::nullopt;
    if (!status) {
        Log::Warning("[MatchHandler] Status failed: {}", response.Describe());
        co_return ConnectionFailed;
    }
    // Maintenance is checked before the version, so an outdated game hears of the maintenance
    // first.
    if (status->Active == 0) {
        co_return ServerMaintenance;
    }
    // A newer game may play on an older server: with a required version of 6, version 7 gives Ok
    // and version 5 gives VersionMismatch.
    co_return FirebaseCommunicator::Version >= status->Version ? Ok : VersionMismatch;
}

Task<std::string> MatchmakingServer::CreateRoom(std::string token, int gameMode)
{
    for (int request = 0; request < MaxRoomRequests; ++request) {
        const HttpResponse response = co_await Post(token, "/createRoom", fmt::format("m={}", gameMode));
        if (response.IsSuccess() && IsNodeName(response.Body)) {
            co_return response.Body;
        }
        // Just a successful but empty answer is worth another request, up to three in all. An
        // error, or an identifier with a slash in it, ends the attempt.
        if (!response.IsSuccess() || !response.Body.empty()) {
            break;
        }
    }
    throw DatabaseError("Room creation failed");
}

Task<std::string> MatchmakingServer::JoinRoom(std::string token, std::string roomID)
{
    // Encoding keeps a character such as '&' in the identifier from starting another parameter.
    const HttpResponse response = co_await Post(token, "/joinRoom", "rid=" + PercentEncode(roomID));
    if (!response.IsSuccess()) {
        Log::Warning("Failed to join room {} t: {}", response.Describe(), response.Body);
        // A refusal by the server is translated from its body; without any answer there is nothing
        // to translate, and the connection is blamed.
        throw MatchmakingFailure(response.HasAnswer() ? JoinRefusal(response.Body) : ConnectionFailed);
    }
    co_return response.Body;
}

Task<MatchEntry> MatchmakingServer::ReadMatch(std::string matchID)
{
    // An unusable identifier skips the loop and goes straight to the failure below. Otherwise each
    // read, the first included, comes after a pause of 1 s, so giving up takes at least 5 s. An
    // exception from the database is not caught here and ends the reading at once.
    for (int read = 0; read < MaxMatchReads && IsNodeName(matchID); ++read) {
        co_await Delay(MatchReadDelay);
        const DataSnapshot record = co_await FirebaseDB::GetJSON(MatchPath(matchID), BackendTimeout);
        Log::Info("OnGameFound: {}", record.RawJson);
        const std::optional<MatchEntry> match = TryFromJson<MatchEntry>(record.RawJson);
        if (!match || match->Timestamp == 0) {
            Log::Warning("Null Match entry");
        } else if (!match->HasValidNumbers()) {
            Log::Warning("Invalid Match entry");
        } else {
            Log::Info("[MatchFinder] Timestamp: {0}", match->Timestamp);
            co_return *match;
        }
    }
    throw DatabaseError("The match cannot be read");
}

} // namespace Pipstone
