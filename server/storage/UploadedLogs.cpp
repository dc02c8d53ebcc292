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

void StoreLog(Database& database, const LogKind& kind, std::string_view sender, std::string_view document)
{
    if (document.size() > kind.MaxBytes) {
        throw Refusal(ReplyStatus::TooLarge, "The log is too large");
    }
    FromJson<AnyObject>(document);

    const std::int64_t number =
        database.First("SELECT max(number) FROM logs WHERE kind = ?", {kind.Name})->Integer(0) + 1;
    database.Execute("INSERT INTO logs VALUES (?, ?, ?, ?, ?)", {kind.Name, number, UnixSeconds(), sender, document});
    database.Execute("DELETE FROM logs WHERE kind = ? AND number <= ?", {kind.Name, number - kind.KeptEntries});
}

} // namespace Pipstone
