/*
 * Keeps win counts in one table, with a row for each account and period, and reads ranked boards
 * back from it. A period is the text of a UTC day or a UTC month, so a new board begins by itself
 * when the date changes. Each win is written to the day and to the month. A read picks one period
 * and one column to rank by, numbers the best rows as it walks them, and then looks up the user's
 * own place.
 */
#include "server/webapi/Leaderboards.h"

#include "base/Clock.h"
#include "server/storage/Database.h"

#include <fmt/core.h>

namespace Pipstone {
namespace {

/// The statements that differ by the column ranked on.
struct RankingQueries {
    Sql Top;
    Sql ScoresAbove;
    Sql Totals;
    // The member that holds the ranked column. It must match the column named in the statements,
    // or ranks would be compared on a different value from the one sorted by.
    std::int64_t RankingRow::* Score;
};

// Equal wins come in the order of rowid, which an update leaves alone, so tied players do not swap
// places between reads.
constexpr RankingQueries ByWins{
    .Top = "SELECT * FROM scores WHERE period = ? ORDER BY wins DESC, rowid LIMIT ?",
    .ScoresAbove = "SELECT count(DISTINCT wins) FROM scores WHERE period = ? AND wins > ?",
    .Totals = "SELECT count(*), count(DISTINCT wins) FROM scores WHERE period = ?",
    .Score = &RankingRow::Wins,
};
constexpr RankingQueries ByCoins{
    .Top = "SELECT * FROM scores WHERE period = ? ORDER BY coins DESC, rowid LIMIT ?",
    .ScoresAbove = "SELECT count(DISTINCT coins) FROM scores WHERE period = ? AND coins > ?",
    .Totals = "SELECT count(*), count(DISTINCT coins) FROM scores WHERE period = ?",
    .Score = &RankingRow::Coins,
};

/// Past boards are shown nowhere, and are kept only for a look back by the operator.
constexpr int KeptDays = 31;
constexpr int KeptMonths = 12;
constexpr int MonthsInAYear = 12;

// Zero padding makes the order of the texts the order of the dates, and `Sweep` depends on that.
std::string PeriodAt(RankingSpan span, Ticks time)
{
    const DateTime date = DateTime::FromTicks(time);
    const std::string month = fmt::format("{}-{:02}", date.Year, date.Month);
    return span == RankingSpan::Monthly ? month : fmt::format("{}-{:02}", month, date.Day);
}

std::string CurrentPeriod(RankingSpan span)
{
    return PeriodAt(span, Clock::UtcTicks());
}

/// The month that was this many months before the current one.
std::string MonthsAgo(int months)
{
    const DateTime now = DateTime::FromTicks(Clock::UtcTicks());
    // Counts months with January as 0, so that going back over a new year needs no special case:
    // 2025-03 is 24302, and 12 months less is 24290, which gives 2024-03.
    const int index = (now.Year * MonthsInAYear) + now.Month - 1 - months;
    return fmt::format("{}-{:02}", index / MonthsInAYear, (index % MonthsInAYear) + 1);
}

RankingRow ToRow(const SqlRow& score, std::string_view user)
{
    // Columns are taken by position, in the order in which `AddWin` inserts them: period, account,
    // wins, coins, name, avatar, country.
    return {.Avatar = score.Integer(5),
            .Name = score.Text(4),
            .CountryCode = score.Text(6),
            .Coins = score.Integer(3),
            .Wins = score.Integer(2),
            .Me = score.Text(1) == user};
}

} // namespace

void RankingRow::Describe(JsonArchive& json)
{
    json.Field("rank", Rank);
    json.Field("avatar", Avatar);
    json.Field("name", Name);
    json.Field("country_code", CountryCode);
    json.Field("coins", Coins);
    json.Field("wins", Wins);
    json.Field("me", Me);
}

void Ranking::Describe(JsonArchive& json)
{
    json.Field("success", Success);
    json.Field("leaderboard", Rows);
    json.Field("rank", Rank);
    json.Field("index", Index);
    json.Field("users_count", UsersCount);
    json.Field("last_rank", LastRank);
}

void Leaderboards::Sweep()
{
    // A day is written "2025-06-11" and a month "2025-06", which sorts before the days in it.
    const std::string firstKeptDay = PeriodAt(RankingSpan::Daily, Clock::UtcTicks() - (KeptDays * TicksPerDay));
    // Without the check on the length, the current month "2025-06" would go too when the first
    // kept day is "2025-06-11".
    m_Database.Execute("DELETE FROM scores WHERE period < ? AND length(period) = 10", {firstKeptDay});
    m_Database.Execute("DELETE FROM scores WHERE period < ? AND length(period) = 7", {MonthsAgo(KeptMonths)});
}

void Leaderboards::AddWin(std::string_view user, const RankingRow& look)
{
    for (const RankingSpan span : {RankingSpan::Daily, RankingSpan::Monthly}) {
        m_Database.Execute(
            "INSERT INTO scores VALUES (?1, ?2, 1, ?3, ?4, ?5, ?6) "
            "ON CONFLICT DO UPDATE SET wins = wins + 1, coins = ?3, name = ?4, avatar = ?5, country = ?6",
            {CurrentPeriod(span), user, look.Coins, look.Name, look.Avatar, look.CountryCode});
    }
}

Ranking Leaderboards::Get(RankingSpan span, RankingOrder order, std::string_view user) const
{
    const RankingQueries& queries = order == RankingOrder::Wins ? ByWins : ByCoins;
    const std::string period = CurrentPeriod(span);
    // A count gives one row even for an empty board, so there is a value to take. As ties share a
    // rank, the number of distinct scores is also the last rank.
    const SqlRow totals = m_Database.First(queries.Totals, {period}).value();
    Ranking ranking{.UsersCount = totals.Integer(0), .LastRank = totals.Integer(1)};

    std::vector<RankingRow>& rows = ranking.Rows;
    for (const SqlRow& score : m_Database.Query(queries.Top, {period, TopRows})) {
        RankingRow row = ToRow(score, user);
        // Wins of 9, 9 and 7 get the ranks 1, 1 and 2.
        row.Rank = rows.empty() ? 1 : rows.back().Rank + (rows.back().*queries.Score == row.*queries.Score ? 0 : 1);
        rows.push_back(std::move(row));
    }

    if (const auto own = m_Database.First("SELECT * FROM scores WHERE period = ? AND account = ?", {period, user})) {
        ranking.Index = std::ranges::find(rows, true, &RankingRow::Me) - rows.begin();
        // The user has a score but is not among the best rows, so the row is appended and `Index`
        // points at it. Its rank follows the same rule as above: with 9, 9 and 7 ahead, two
        // distinct scores are higher, and the rank is 3.
        if (ranking.Index == std::ssize(rows)) {
            RankingRow& row = rows.emplace_back(ToRow(*own, user));
            row.Rank = m_Database.First(queries.ScoresAbove, {period, row.*queries.Score})->Integer(0) + 1;
        }
        ranking.Rank = rows[ranking.Index].Rank;
    }
    return ranking;
}

} // namespace Pipstone
