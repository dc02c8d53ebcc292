#pragma once

#include "base/Json.h"

namespace Pipstone {

/// One ranked player.
struct LeaderboardItem {
    int Rank = 0;
    /// A portrait's identifier.
    int Avatar = 0;
    std::string Name;
    std::string CountryCode;
    int Coins = 0;
    int Wins = 0;
    bool Me = false;

    void Describe(JsonArchive& json);
};

/// The players with the most online wins in a day or a month, as the server sends them.
struct Leaderboard {
    bool Success = false;
    std::vector<LeaderboardItem> Rows;
    /// The local player's rank, and the position of their row or -1.
    int Rank = 0;
    int Index = 0;
    int UsersCount = 0;
    int LastRank = 0;
    /// The local player's row, whether or not it is among the rows. The server does not send it.
    std::optional<LeaderboardItem> PlayerItem;

    /// Finds the local player's row, for `Index` and `PlayerItem`.
    int CalculateIndex();

    /// The rank that this many wins would have.
    int GetRankForScore(int score) const;
    /// Where a row of this rank belongs, or -1.
    int GetIndexForRank(int rank) const;

    /// Shows the local player with the name, the looks and the wins of `player`, which the server may not know yet.
    void PlacePlayer(LeaderboardItem player);

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
