/*
 * Keeps the uploaded logs of one kind in the `logs` table, and mirrors in memory how many rows
 * each origin and network holds, so that choosing which row goes needs no scan. The constructor
 * builds the mirror from the table, and `Store` passes each later change through `Hold`, which
 * keeps the maps and the ordered sets in step. `Store` does not look at the allowance, so a caller
 * spends an upload with `Allow` first.
 */
#include "server/storage/UploadedLogs.h"

#include "server/ServerTime.h"
#include "server/accounts/Tokens.h"
#include "server/net/Router.h"
#include "server/storage/Database.h"

namespace Pipstone {
namespace {

struct AnyObject {
    void Describe(JsonArchive&) {}
};

} // namespace

UploadedLogs::UploadedLogs(Database& database, const LogKind& kind)
    : m_Database(database), m_Kind(kind), m_Uploads(kind.Uploads, kind.Refill)
{
    // The highest rowid stands for the time of an origin's last upload, so holdings order by age
    // without reading a clock.
    for (const SqlRow& row :
         database.Query("SELECT origin, count(*), max(rowid) FROM logs WHERE kind = ? GROUP BY origin", {kind.Name})) {
        Hold(row.Text(0), {row.Integer(1), row.Integer(2)});
        m_Kept += row.Integer(1);
    }
}

void UploadedLogs::Allow(const std::string& sender)
{
    if (!m_Uploads.TrySpend(sender)) {
        throw TooManyRequests("Too many logs", m_Uploads.SecondsToWaitFor(sender));
    }
}

void UploadedLogs::GiveBack(const std::string& sender)
{
    m_Uploads.GiveBack(sender);
}

int UploadedLogs::SecondsToWaitFor(const std::string& sender) const
{
    return m_Uploads.SecondsToWaitFor(sender);
}

void UploadedLogs::Store(std::string_view sender, std::string_view origin, std::string_view document)
{
    if (document.size() > m_Kind.MaxBytes) {
        throw Refusal(ReplyStatus::TooLarge, "The log is too large");
    }
    // Parsed only for the exception that a bad document raises, and before the insert, so a
    // refused one changes nothing.
    FromJson<AnyObject>(document);

    const std::string_view kind = m_Kind.Name;
    const std::int64_t number = m_Database.First("SELECT max(number) FROM logs WHERE kind = ?", {kind})->Integer(0) + 1;
    const std::string share(origin.empty() ? sender : origin);
    const auto held = m_Holdings.find(share);
    const Holding before = held == m_Holdings.end() ? Holding() : held->second;
    m_Database.Execute("INSERT INTO logs VALUES (?, ?, ?, ?, ?, ?)",
                       {kind, number, UnixSeconds(), sender, document, share});
    const std::int64_t newest = m_Database.LastRowID();
    const int dropped = m_Database.KeepNewest<"logs", "kind", "origin">(m_Kind.KeptPerOrigin, {kind, share});
    // With a share of 10 and 10 rows held, the insert makes 11 and one is dropped: 10 + 1 - 1 =
    // 10, and `m_Kept` stays as it was.
    const Holding after{.Rows = before.Rows + 1 - dropped, .Newest = newest};
    m_Kept += after.Rows - before.Rows;
    Hold(share, after);
    // The origins' shares leave gaps among the numbers, so the rows are counted.
    while (m_Kept > m_Kind.KeptEntries) {
        const std::string fullest = Fullest(share);
        m_Database.Execute("DELETE FROM logs WHERE rowid = "
                           "(SELECT rowid FROM logs WHERE kind = ? AND origin = ? ORDER BY rowid LIMIT 1)",
                           {kind, fullest});
        // A copy, since `Hold` erases the entry. `Newest` stays because the oldest row went, and
        // at zero rows `Hold` forgets the origin.
        Holding left = m_Holdings.at(fullest);
        --left.Rows;
        --m_Kept;
        Hold(fullest, left);
    }
}

void UploadedLogs::Hold(const std::string& origin, Holding holding)
{
    const std::string network(Tokens::NetworkOf(origin));
    Network& of = m_Networks[network];
    // A set finds an entry by its value, so the network must leave it before `Total` changes, or
    // the old entry would stay behind.
    m_NetworksByHolding.erase({of.Total, network});
    if (const auto held = m_Holdings.find(origin); held != m_Holdings.end()) {
        of.Origins.erase({held->second, origin});
        of.Total.Rows -= held->second.Rows;
        m_Holdings.erase(held);
    }
    if (holding.Rows > 0) {
        m_Holdings[origin] = holding;
        of.Origins.emplace(holding, origin);
        // When the network last sent, whatever of it has gone since.
        of.Total = {.Rows = of.Total.Rows + holding.Rows, .Newest = std::max(of.Total.Newest, holding.Newest)};
    }
    if (of.Total.Rows > 0) {
        m_NetworksByHolding.emplace(of.Total, network);
    } else {
        m_Networks.erase(network);
    }
}

std::string UploadedLogs::Fullest(const std::string& newcomer) const
{
    const std::string& network = MostOf(m_NetworksByHolding, Tokens::NetworkOf(newcomer));
    // Returned by value: `Hold` erases the set entry that this reference points into.
    return MostOf(m_Networks.at(network).Origins, newcomer);
}

const std::string& UploadedLogs::MostOf(const ByHolding& holders, std::string_view newcomer)
{
    const auto& [holding, holder] = *holders.rbegin();
    // A newcomer on top with one row means that everyone holds one. With newest rowids 40, 57 and
    // 90, the last being the newcomer's, the search from {1, 0} finds 40.
    if (holder != newcomer || holding.Rows > 1) {
        return holder;
    }
    // Of those that hold as few, the one that sent longest ago.
    return holders.lower_bound({{holding.Rows, 0}, ""})->second;
}

} // namespace Pipstone
