/*
 * Reads a leaderboard and fits the local player's newest data into it. PlacePlayer finds the
 * present row, works out a rank from the wins and updates Rows, Index, Rank and PlayerItem
 * together. The searches rely on rows ordered from most to fewest wins.
 */
#include "profile/leaderboards/Leaderboard.h"

#include "base/Numbers.h"

namespace Pipstone {

void LeaderboardItem::Describe(JsonArchive& json)
{
    json.Field("rank", Rank);
    json.Field("avatar", Avatar);
    json.Field("name", Name);
    json.Field("country_code", CountryCode);
    json.Field("coins", Coins);
    json.Field("wins", Wins);
    json.Field("me", Me);
}

int Leaderboard::CalculateIndex()
{
    // A negative rank means that the player is unranked, so a row marked as theirs is ignored.
    const auto row = Rank < 0 ? Rows.end() : std::ranges::find_if(Rows, &LeaderboardItem::Me);
    PlayerItem = row == Rows.end() ? std::nullopt : std::optional(*row);
    Index = PlayerItem ? static_cast<int>(row - Rows.begin()) : -1;
    return Index;
}

int Leaderboard::GetRankForScore(int score) const
{
    if (score <= 0 || Rows.empty()) {
        return SaturatingAdd(LastRank, 1);
    }
    // Equal wins share a rank: with wins 30, 20, 10 ranked 1, 2, 3, a score of 20 or 25 gives 2. A
    // score of 5 gives 4, or 3 if the last row is the player's own.
    const auto row = std::ranges::find_if(Rows, [&](const LeaderboardItem& item) { return item.Wins <= score; });
    return row != Rows.end() ? row->Rank : SaturatingAdd(Rows.back().Rank, Rows.back().Me ? 0 : 1);
}

int Leaderboard::GetIndexForRank(int rank) const
{
    // For ranks 1, 2, 4, asking for 3 gives index 2, just after the better rows. A rank better
    // than all gives -1.
    int afterBetterRows = -1;
    for (int index = 0; index < std::ssize(Rows); ++index) {
        if (Rows[index].Rank == rank) {
            return index;
        }
        if (Rows[index].Rank < rank) {
            afterBetterRows = index + 1;
        }
    }
    return afterBetterRows;
}

void Leaderboard::PlacePlayer(LeaderboardItem player)
{
    CalculateIndex();
    player.Rank = GetRankForScore(player.Wins);
    // Coins come from the row found by CalculateIndex, not from the caller, so that call must come
    // first.
    player.Coins = PlayerItem ? PlayerItem->Coins : 0;
    player.Me = true;

    if (player.Wins > 0 && (Index < 0 || Rank < player.Rank)) {
        if (Index >= 0) {
            Rows.erase(Rows.begin() + Index);
        }
        // Searched after the old row is erased, so the index fits the shortened list. With no rows
        // left it is -1 and the player goes in at 0.
        const int place = GetIndexForRank(player.Rank);
        Index = place < 0 ? static_cast<int>(Rows.size()) : place;
        Rows.insert(Rows.begin() + Index, player);
    } else if (Index >= 0) {
        Rows[Index] = player;
    }
    Rank = player.Rank;
    PlayerItem = std::move(player);
}

void Leaderboard::Describe(JsonArchive& json)
{
    json.Field("success", Success);
    json.Field("leaderboard", Rows);
    json.Field("rank", Rank);
    json.Field("index", Index);
    json.Field("users_count", UsersCount);
    json.Field("last_rank", LastRank);
}

} // namespace Pipstone
