#pragma once

#include "base/Clock.h"
#include "server/net/RateLimiter.h"

#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <variant>

namespace Pipstone {

class RealtimeTree;
struct ServerSettings;
struct TreePath;

/// What a player's opponent is told about them.
struct PlayerCard {
    std::string Name;
    int Points = 0;
    std::string Country;
    int Portrait = 0;
    int XP = 0;
};

/// Two players can meet only when they agree on both.
struct MatchKind {
    int Mode = 0;
    int Version = 0;

    auto operator<=>(const MatchKind&) const = default;
};

/// The numbers are what the game is told.
enum class JoinFailure { Refused = -1, NoSuchRoom = 1, VersionMismatch = 2 };

/// Brings two players together, from the lobby or through a private room, and writes their match into the tree.
class Matchmaker {
public:
    using CardSource = std::function<PlayerCard(const std::string& user)>;

    Matchmaker(const ServerSettings& settings, RealtimeTree& tree, CardSource cardOf);

    /// The user's lobby entry has shown a sign of life: pairs it, or lets it wait.
    void Offer(const std::string& user);
    /// The user has left the lobby. The game leaves its entry behind.
    void Withdraw(const std::string& user);

    /// The room's code, unless the kind cannot be played now or the user asks too often.
    std::optional<std::string> CreateRoom(const std::string& user, MatchKind kind);
    /// The match identifier, or why there is none.
    std::variant<std::string, JoinFailure> JoinRoom(const std::string& user, int version, std::string_view code);

    /// Forgets the players and rooms that have gone silent.
    void Sweep();

private:
    /// A user in the lobby: their last sign of life, and the kind they wait for.
    struct Visit {
        Seconds LastHeard{};
        MatchKind Kind;
    };

    bool IsPlayable(MatchKind kind) const;
    /// The kind that a lobby entry or a room asks for, while it has no match.
    std::optional<MatchKind> WantedKind(const TreePath& record) const;
    bool IsInLobby(const std::string& user) const;
    bool IsWaitingFor(const std::string& user, MatchKind kind) const;
    bool OwnsRoom(const std::string& user, const std::string& code) const;
    std::string StartMatch(const std::string& first, const std::string& second, int mode);
    /// The seed of the next match's deal.
    std::uint32_t NextDeal();
    /// Removes the player's oldest matches until a new one fits within their share.
    void MakeRoomForMatch(const std::string& player);
    void ForgetEndedMatches(std::vector<std::string>& matches) const;
    /// Looks at the next few players' matches, going round all of them over many sweeps.
    void ForgetSomeEndedMatches();

    const ServerSettings& m_Settings;
    RealtimeTree& m_Tree;
    CardSource m_CardOf;
    /// Pairing is immediate, so at most one player waits for each kind.
    std::map<MatchKind, std::string> m_Waiting;
    std::unordered_map<std::string, Visit> m_Lobby;
    std::unordered_map<std::string, std::string> m_RoomByCreator;
    /// The identifiers of each player's matches, oldest first. Some may have ended already. In order, so that a sweep
    /// can go on from where the last one stopped.
    std::map<std::string, std::vector<std::string>> m_MatchesByPlayer;
    /// The first player that the next sweep looks at.
    std::string m_NextToSweep;
    /// Bounds the matches that one user can make us keep.
    RateLimiter m_Requests{30};
    RateLimiter m_FailedJoins{10};
    /// How many of the known deals have been dealt.
    std::size_t m_KnownDealsMade = 0;
};

} // namespace Pipstone
