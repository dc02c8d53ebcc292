#include "server/storage/UploadedLogs.h"

#include "server/ServerTime.h"
#include "server/net/Router.h"
#include "server/storage/Database.h"

namespace Pipstone {
namespace {

struct AnyObject {
    void Describe(JsonArchive&) {}
};

} // namespace

UploadedLogs::UploadedLogs(Database& database, const LogKind& kind)
    : m_Database(database), m_Kind(kind), m_Uploads(kind.Uploads, kind.Refill),
      m_Kept(database.First("SELECT count(*) FROM logs WHERE kind = ?", {kind.Name})->Integer(0))
{}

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
    FromJson<AnyObject>(document);

    const std::string_view kind = m_Kind.Name;
    const std::int64_t number = m_Database.First("SELECT max(number) FROM logs WHERE kind = ?", {kind})->Integer(0) + 1;
    const std::string_view share = origin.empty() ? sender : origin;
    m_Kept += m_Database.Execute("INSERT INTO logs VALUES (?, ?, ?, ?, ?, ?)",
                                 {kind, number, UnixSeconds(), sender, document, share});
    m_Kept -= m_Database.KeepNewest<"logs", "kind", "origin">(m_Kind.KeptPerOrigin, {kind, share});
    // The origins' shares leave gaps among the numbers, so the rows are counted.
    if (m_Kept > m_Kind.KeptEntries) {
        m_Kept -= m_Database.Execute("DELETE FROM logs WHERE rowid IN "
                                     "(SELECT rowid FROM logs WHERE kind = ? ORDER BY number LIMIT ?)",
                                     {kind, m_Kept - m_Kind.KeptEntries});
    }
}

} // namespace Pipstone
