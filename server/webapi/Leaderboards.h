#pragma once

#include "base/Json.h"

#include <string>
#include <vector>

namespace Pipstone {

class Database;

enum class RankingSpan { Daily, Monthly };
enum class RankingOrder { Wins, Coins };

/// One player's row of a leaderboard.
struct RankingRow {
    std::int64_t Rank = 0;
    std::int64_t Avatar = 0;
    std::string Name;
    std::string CountryCode;
    std::int64_t Coins = 0;
    std::int64_t Wins = 0;
    bool Me = false;

    void Describe(JsonArchive& json);
};

/// A leaderboard as one player sees it. `Rank` and `Index` are -1 when that player is not on it.
struct Ranking {
    bool Success = true;
    std::vector<RankingRow> Rows;
    std::int64_t Rank = -1;
    std::int64_t Index = -1;
    std::int64_t UsersCount = 0;
    std::int64_t LastRank = 0;

    void Describe(JsonArchive& json);
};

/// The wins of the current UTC day and month. Equal scores share a rank, and the next score has the next rank.
class Leaderboards {
public:
    static constexpr int TopRows = 100;

    explicit Leaderboards(Database& database) : m_Database(database) {}

    /// Counts a win, and from now on shows the user with the name, avatar, country and coins of `look`.
    void AddWin(std::string_view user, const RankingRow& look);

    /// The best rows, followed by the user's own when it is not among them.
    Ranking Get(RankingSpan span, RankingOrder order, std::string_view user) const;

    /// Drops the boards of days and months long past, which every player who wins adds to.
    void Sweep();

private:
    Database& m_Database;
};

} // namespace Pipstone
