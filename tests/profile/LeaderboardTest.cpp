/*
 * Checks where the local player lands on a leaderboard once the device's own count of wins
 * replaces the server's, with the rows, index and rank kept in step.
 */
#include "profile/leaderboards/Leaderboard.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace Pipstone {
namespace {

// Matches no row, so no row is marked as the player's.
constexpr int Absent = -1;

/// Three players with 9, 6 and 3 wins, of whom the local one may be one.
Leaderboard BoardWithPlayerAt(int index)
{
    // The index is deliberately wrong, so that a placement that fails to set it is noticed.
    Leaderboard board{.Rank = index == Absent ? -1 : index + 1, .Index = 77, .LastRank = 3};
    for (int row = 0; row < 3; ++row) {
        board.Rows.push_back({.Rank = row + 1, .Wins = 9 - (3 * row), .Me = row == index});
    }
    return board;
}

TEST(LeaderboardTest, ThePlayerIsPlacedByTheLocalCount)
{
    struct Case {
        int ServerIndex;
        int Wins;
        int Rank;
        /// Each row's wins, with a star for the player's.
        std::string Rows;
    };
    // An absent player without wins gets rank 4 but no row. A tie goes above the equal row, so 6
    // wins give rank 2. A listed player's row takes the local count even when that is lower: 9
    // wins cut to 4 fall from first to third.
    for (const Case& each : {Case{Absent, 0, 4, "9 6 3 "},
                             {Absent, 6, 2, "9 6* 6 3 "},
                             {Absent, 7, 2, "9 7* 6 3 "},
                             {Absent, 20, 1, "20* 9 6 3 "},
                             {Absent, 1, 4, "9 6 3 1* "},
                             {1, 7, 2, "9 7* 3 "},
                             {2, 1, 3, "9 6 1* "},
                             {0, 4, 3, "6 4* 3 "}}) {
        Leaderboard board = BoardWithPlayerAt(each.ServerIndex);
        board.PlacePlayer({.Wins = each.Wins});

        std::string rows;
        for (int index = 0; const LeaderboardItem& row : board.Rows) {
            rows += fmt::format("{}{} ", row.Wins, row.Me ? "*" : "");
            EXPECT_EQ(row.Me, index++ == board.Index) << each.Rows;
        }
        EXPECT_EQ(rows, each.Rows);
        EXPECT_EQ(board.Rank, each.Rank) << each.Rows;
        EXPECT_EQ(board.PlayerItem.value().Rank, each.Rank) << each.Rows;
    }

    Leaderboard empty;
    empty.PlacePlayer({.Wins = 2});
    EXPECT_EQ(std::tuple(empty.Rows.size(), empty.Index, empty.Rank), std::tuple(1U, 0, 1));
}

} // namespace
} // namespace Pipstone
