#include "server/realtime/Matchmaker.h"

#include "base/JsonValue.h"
#include "base/Random.h"
#include "base/Text.h"
#include "server/ServerSettings.h"
#include "server/realtime/RealtimeTree.h"

#include <sodium.h>

namespace Pipstone {
namespace {

constexpr int ModeCount = 3;
/// Leaves the game room to count on from it for rounds and rematches.
constexpr std::uint32_t HighestSeed = 1'000'000'000;
constexpr std::size_t RoomCodeLength = 5;
/// Without the look-alikes 0 O Q, 1 I L, 2 Z, 5 S, 8 B and U V.
constexpr std::string_view RoomCodeAlphabet = "34679ACDEFGHJKMNPRTWXY";
constexpr std::string_view NoMatchYet = "0";
/// At a sweep every 10 s, a server with 10,000 players who have matches goes round them all in under two minutes.
constexpr std::size_t PlayersSweptAtOnce = 1000;

/// The members that a lobby entry and a room share.
struct MatchRequest {
    std::string MatchID;
    MatchKind Kind{.Mode = -1};

    void Describe(JsonArchive& json)
    {
        json.Field("MatchID", MatchID);
        json.Field("Mode", Kind.Mode);
        json.Field("Version", Kind.Version);
    }
};

std::string RandomRoomCode()
{
    std::string code(RoomCodeLength, ' ');
    std::ranges::generate(code, [] { return RoomCodeAlphabet[randombytes_uniform(RoomCodeAlphabet.size())]; });
    return code;
}

Json MatchPlayer(const std::string& user, const PlayerCard& card)
{
    return {{"ID", user},
            {"Name", card.Name},
            {"Points", std::to_string(card.Points)},
            {"Country", card.Country},
            {"Portrait", std::to_string(card.Portrait)},
            {"XP", std::to_string(card.XP)},
            {"Rcv", ""},
            {"Ready", false}};
}

} // namespace

Matchmaker::Matchmaker(const ServerSettings& settings, RealtimeTree& tree, CardSource cardOf)
    : m_Settings(settings), m_Tree(tree), m_CardOf(std::move(cardOf))
{}

void Matchmaker::Offer(const std::string& user)
{
    const std::optional<MatchKind> kind = WantedKind({Branch::Lobby, user});
    if (!kind || !IsPlayable(*kind)) {
        return;
    }
    // However many kinds a user's entries have asked for, they wait for the latest alone.
    Withdraw(user);
    m_Lobby[user] = {.LastHeard = Clock::RealTime(), .Kind = *kind};

    const std::string other = m_Waiting[*kind];
    if (other == user || !IsWaitingFor(other, *kind)) {
        m_Waiting[*kind] = user;
    } else if (m_Requests.TryAttempt(user)) {
        const std::string matchID = StartMatch(other, user, kind->Mode);
        for (const std::string& player : {other, user}) {
            Withdraw(player);
            m_Tree.Write({Branch::Lobby, player, "/MatchID"}, matchID);
        }
    }
}

void Matchmaker::Withdraw(const std::string& user)
{
    const auto visit = m_Lobby.find(user);
    if (visit == m_Lobby.end()) {
        return;
    }
    if (const auto waiting = m_Waiting.find(visit->second.Kind);
        waiting != m_Waiting.end() && waiting->second == user) {
        m_Waiting.erase(waiting);
    }
    m_Lobby.erase(visit);
}

std::optional<std::string> Matchmaker::CreateRoom(const std::string& user, MatchKind kind)
{
    if (!IsPlayable(kind) || !m_Requests.TryAttempt(user)) {
        return std::nullopt;
    }
    std::string& code = m_RoomByCreator[user];
    if (OwnsRoom(user, code)) {
        m_Tree.Write({Branch::Rooms, code}, nullptr);
    }

    // Whoever still listens to a room that is gone must not hear of its successor.
    TreePath room{.Top = Branch::Rooms};
    do {
        room.Name = RandomRoomCode();
    } while (m_Tree.Exists(room) || m_Tree.IsWatched(room));
    m_Tree.Create(room, {{"MatchID", NoMatchYet}, {"Mode", kind.Mode}, {"Version", kind.Version}, {"Ping", "0"}},
                  {user});
    code = room.Name;
    return code;
}

std::variant<std::string, JoinFailure> Matchmaker::JoinRoom(const std::string& user, int version, std::string_view code)
{
    if (!m_Settings.Active || !m_FailedJoins.TryAttempt(user)) {
        return JoinFailure::Refused;
    }
    const TreePath room{Branch::Rooms, ToUpper(code)};
    const std::optional<MatchKind> kind = WantedKind(room);
    if (!kind) {
        return JoinFailure::NoSuchRoom;
    }
    if (kind->Version != version) {
        return JoinFailure::VersionMismatch;
    }
    const std::string creator = m_Tree.Members(room).front();
    if (creator == user) {
        return JoinFailure::Refused;
    }

    m_FailedJoins.Forgive(user);
    std::string matchID = StartMatch(creator, user, kind->Mode);
    m_Tree.Write({Branch::Rooms, room.Name, "/MatchID"}, matchID);
    return matchID;
}

void Matchmaker::Sweep()
{
    m_Tree.RemoveSilentRecords();
    std::erase_if(m_Waiting, [this](const auto& waiting) { return !IsWaitingFor(waiting.second, waiting.first); });
    std::erase_if(m_Lobby, [this](const auto& visit) { return !IsInLobby(visit.first); });
    std::erase_if(m_RoomByCreator, [this](const auto& room) { return !OwnsRoom(room.first, room.second); });
    ForgetSomeEndedMatches();
}

bool Matchmaker::IsPlayable(MatchKind kind) const
{
    return m_Settings.Active && kind.Mode >= 0 && kind.Mode < ModeCount && kind.Version >= m_Settings.MinimumVersion;
}

std::optional<MatchKind> Matchmaker::WantedKind(const TreePath& record) const
{
    const auto request = m_Tree.Exists(record) ? TryFromJson<MatchRequest>(m_Tree.Read(record)) : std::nullopt;
    return request && request->MatchID == NoMatchYet ? std::optional(request->Kind) : std::nullopt;
}

bool Matchmaker::IsInLobby(const std::string& user) const
{
    const auto visit = m_Lobby.find(user);
    return visit != m_Lobby.end() && Clock::RealTime() - visit->second.LastHeard <= Seconds(m_Settings.LobbySeconds);
}

bool Matchmaker::IsWaitingFor(const std::string& user, MatchKind kind) const
{
    return IsInLobby(user) && WantedKind({Branch::Lobby, user}) == kind;
}

bool Matchmaker::OwnsRoom(const std::string& user, const std::string& code) const
{
    return std::ranges::count(m_Tree.Members({Branch::Rooms, code}), user) > 0;
}

std::string Matchmaker::StartMatch(const std::string& first, const std::string& second, int mode)
{
    const std::string matchID = SecureRandomHex(10);
    for (const std::string& player : {first, second}) {
        MakeRoomForMatch(player);
        m_MatchesByPlayer[player].push_back(matchID);
    }
    m_Tree.Create({Branch::Matches, matchID},
                  {{"MatchID", matchID},
                   {"Timestamp", ToUnixMilliseconds(Clock::UtcTicks())},
                   {"TurnMaxTime", m_Settings.TurnSeconds},
                   {"Mode", mode},
                   {"MaxScore", m_Settings.MaxScore},
                   {"Seed", std::to_string(NextDeal())},
                   {"Player1", MatchPlayer(first, m_CardOf(first))},
                   {"Player2", MatchPlayer(second, m_CardOf(second))}},
                  {first, second});
    return matchID;
}

std::uint32_t Matchmaker::NextDeal()
{
    const std::vector<int>& known = m_Settings.DealSeeds;
    return known.empty() ? 1 + randombytes_uniform(HighestSeed)
                         : static_cast<std::uint32_t>(known[m_KnownDealsMade++ % known.size()]);
}

void Matchmaker::MakeRoomForMatch(const std::string& player)
{
    // A player who starts a match has left their oldest behind, and it must not stand in the way of the new one.
    std::vector<std::string>& matches = m_MatchesByPlayer[player];
    ForgetEndedMatches(matches);
    while (!matches.empty() && std::cmp_greater_equal(matches.size(), m_Settings.MaxMatchesPerAccount)) {
        m_Tree.Write({Branch::Matches, matches.front()}, nullptr);
        matches.erase(matches.begin());
    }
}

void Matchmaker::ForgetEndedMatches(std::vector<std::string>& matches) const
{
    std::erase_if(matches, [this](const std::string& id) { return !m_Tree.Exists({Branch::Matches, id}); });
}

void Matchmaker::ForgetSomeEndedMatches()
{
    // Every message waits while a sweep runs, and looking at ten thousand players at once held them up for
    // milliseconds. A player's own matches are looked at anyway whenever they start one, so this only has to keep
    // the table from holding those who have gone.
    const std::size_t count = std::min(m_MatchesByPlayer.size(), PlayersSweptAtOnce);
    auto matches = m_MatchesByPlayer.lower_bound(m_NextToSweep);
    for (std::size_t swept = 0; swept < count; ++swept) {
        if (matches == m_MatchesByPlayer.end()) {
            matches = m_MatchesByPlayer.begin();
        }
        ForgetEndedMatches(matches->second);
        matches = matches->second.empty() ? m_MatchesByPlayer.erase(matches) : std::next(matches);
    }
    m_NextToSweep = matches == m_MatchesByPlayer.end() ? std::string() : matches->first;
}

} // namespace Pipstone
