#pragma once

#include "server/net/Allowance.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Pipstone {

class Database;

/// A kind of document that games upload for us to read, how often one sender may upload it, and how much of it is
/// kept: of each origin no more than its share, so that one who uploads many pushes out only their own, and when the
/// kind holds all that it keeps, the oldest of the origin that holds the most in the network that holds the most goes.
/// An origin is the address that made the sender, so that many installations or accounts of one stranger share one
/// share, and its network what a stranger pays for: a /48 of IPv6, whose 65,536 /64s are one network, or an IPv4
/// address. So a stranger who sends from many origins pushes out their own before a player's few, until every network
/// holds as few.
struct LogKind {
    std::string_view Name;
    std::size_t MaxBytes = 0;
    std::int64_t KeptEntries = 0;
    std::int64_t KeptPerOrigin = 0;
    /// Uploads at once, and then one more each time that `Refill` has passed.
    int Uploads = 0;
    Seconds Refill{};
};

/// A problem report is sent by a player by hand.
inline constexpr LogKind ProblemReportLog{
    .Name = "report", .MaxBytes = 512 * 1024, .KeptEntries = 500, .KeptPerOrigin = 10, .Uploads = 5, .Refill = 12s};
/// A game uploads its ad requests every half hour.
inline constexpr LogKind AdRequestLog{
    .Name = "ads", .MaxBytes = 256 * 1024, .KeptEntries = 1000, .KeptPerOrigin = 20, .Uploads = 10, .Refill = 10min};
/// One a round and one a match. A round takes longer than 10 s, a match longer than 30 s, and a game that was offline
/// sends what it kept one every 5 s at most.
inline constexpr LogKind RoundLog{
    .Name = "round", .MaxBytes = 2048, .KeptEntries = 100'000, .KeptPerOrigin = 500, .Uploads = 100, .Refill = 10s};
inline constexpr LogKind ScoreLog{
    .Name = "score", .MaxBytes = 2048, .KeptEntries = 100'000, .KeptPerOrigin = 500, .Uploads = 30, .Refill = 30s};

/// The uploads of one kind of log.
class UploadedLogs {
public:
    UploadedLogs(Database& database, const LogKind& kind);

    /// Spends one of the sender's uploads, or refuses with "too many requests".
    void Allow(const std::string& sender);
    /// Gives back an upload that something else refused.
    void GiveBack(const std::string& sender);
    /// Whole seconds until the sender's next upload, for a refusal's `Retry-After`.
    int SecondsToWaitFor(const std::string& sender) const;
    /// Stores a JSON object, and drops the oldest of the sender's origin past its share and, past what the kind keeps,
    /// the oldest of the origin that holds the most. Refuses anything else, and what is too large. A sender made before
    /// its origin was kept is its own.
    void Store(std::string_view sender, std::string_view origin, std::string_view document);

private:
    /// How many rows of the kind an origin or a network holds, and the rowid of its newest.
    struct Holding {
        std::int64_t Rows = 0;
        std::int64_t Newest = 0;
        auto operator<=>(const Holding&) const = default;
    };
    /// Holders in the order of what they hold.
    using ByHolding = std::set<std::pair<Holding, std::string>>;
    struct Network {
        Holding Total;
        ByHolding Origins;
    };

    void Hold(const std::string& origin, Holding holding);
    /// The origin whose oldest row goes when the kind is full: of the network that holds the most, the origin that
    /// holds the most in it.
    std::string Fullest(const std::string& newcomer) const;
    /// Of the holders, the one that holds the most, and of those, the one that sent last, which is most often the one
    /// that floods. One that just came keeps its only row, though, or a kind full of holders that hold one each would
    /// take nobody new.
    static const std::string& MostOf(const ByHolding& holders, std::string_view newcomer);

    Database& m_Database;
    const LogKind& m_Kind;
    Allowance m_Uploads;
    /// The rows of the kind. Nothing else writes them.
    std::int64_t m_Kept = 0;
    /// Of each origin and each network that holds rows of the kind. As many as the rows at most, so bounded with them.
    std::unordered_map<std::string, Holding> m_Holdings;
    std::unordered_map<std::string, Network> m_Networks;
    ByHolding m_NetworksByHolding;
};

} // namespace Pipstone
