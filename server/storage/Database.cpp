#include "server/storage/Database.h"

#include "base/Files.h"
#include "base/Hash.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "server/ServerTime.h"
#include "server/storage/Schema.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Pipstone {
namespace {

/// The operator's commands and backups open the file too, each for a moment.
constexpr int BusyMilliseconds = 2000;

SqlRow ReadRow(sqlite3_stmt* statement)
{
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.Columns.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
    }
    return row;
}

/// `sha256_hex(text)`, with which the schema replaces what it must no longer keep by its digest.
void Sha256Hex(sqlite3_context* context, int /*count*/, sqlite3_value** values)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string digest = ToHex(Sha256(std::string_view(text ? text : "", sqlite3_value_bytes(values[0]))));
    sqlite3_result_text64(context, digest.data(), digest.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// `trimmed(text)`: the text without the white space around it, of any kind, as a sign-up leaves an address.
void Trimmed(sqlite3_context* context, int /*count*/, sqlite3_value** values)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view trimmed = Trim(std::string_view(text ? text : "", sqlite3_value_bytes(values[0])));
    sqlite3_result_text64(context, trimmed.data(), trimmed.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// `login_key(login)`: the first 64 bits of the digest that an e-mail login holds, by which a table that holds many
/// logins keeps them small, as `LoginKey` gives them.
void LoginKeyOf(sqlite3_context* context, int /*count*/, sqlite3_value** values)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view login(text ? text : "", sqlite3_value_bytes(values[0]));
    const std::size_t colon = login.find(':');
    std::uint64_t key = 0;
    for (std::size_t index = colon + 1; colon != std::string_view::npos && index < login.size() && index <= colon + 16;
         ++index) {
        const char digit = login[index];
        key = key << 4 | static_cast<std::uint64_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
    }
    sqlite3_result_int64(context, static_cast<std::int64_t>(key));
}

} // namespace

std::int64_t SqlRow::Integer(std::size_t column) const
{
    return ParseNumber<std::int64_t>(Text(column)).value_or(0);
}

void Database::Closer::operator()(sqlite3* connection) const
{
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Database::Database(const std::string& path)
{
    // SQLite would create a file that others can read.
    AppendToFile(path, "");

    sqlite3* connection = nullptr;
    const int result = sqlite3_open(path.c_str(), &connection);
    m_Connection.reset(connection);
    Check(result);
    sqlite3_busy_timeout(connection, BusyMilliseconds);
    Check(sqlite3_create_function_v2(connection, "sha256_hex", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     Sha256Hex, nullptr, nullptr, nullptr));
    Check(sqlite3_create_function_v2(connection, "login_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     LoginKeyOf, nullptr, nullptr, nullptr));
    Check(sqlite3_create_function_v2(connection, "trimmed", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Trimmed,
                                     nullptr, nullptr, nullptr));
    // Proofs were once kept by device, and a table of that shape cannot take them by installation.
    if (First("SELECT 1 FROM pragma_table_info('proven_accounts') WHERE name = 'device'")) {
        Execute("DROP TABLE proven_accounts");
    }
    // The digests of a file from before might be of an address with spaces around it; those made since never are.
    // Clear logins are not among them: their addresses are trimmed as they are replaced.
    if (First("SELECT 1 FROM sqlite_schema WHERE name = 'accounts'") &&
        !First("SELECT 1 FROM sqlite_schema WHERE name = 'logins_from_before'")) {
        Transaction([this] {
            Execute("CREATE TABLE logins_from_before (login INTEGER PRIMARY KEY)");
            Execute("INSERT OR IGNORE INTO logins_from_before SELECT login_key(login) FROM accounts "
                    "WHERE login >= 'email-sha256:' AND login < 'email-sha256;'");
        });
    }
    ForgetClearLogins();
    // Installations were once kept with no days of their own, and count them from the first start that keeps them.
    if (First("SELECT 1 FROM sqlite_schema WHERE name = 'installations'") &&
        !First("SELECT 1 FROM pragma_table_info('installations') WHERE name = 'used'")) {
        Transaction([this] {
            Execute("ALTER TABLE installations ADD COLUMN origin TEXT NOT NULL DEFAULT ''");
            Execute("ALTER TABLE installations ADD COLUMN created INTEGER NOT NULL DEFAULT 0");
            Execute("ALTER TABLE installations ADD COLUMN used INTEGER NOT NULL DEFAULT 0");
            Execute("UPDATE installations SET created = ?1, used = ?1", {UnixSeconds()});
        });
    }
    // Accounts and logs were once kept without the address that made them. A log's share was its sender's.
    if (First("SELECT 1 FROM sqlite_schema WHERE name = 'accounts'") &&
        !First("SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'origin'")) {
        Execute("ALTER TABLE accounts ADD COLUMN origin TEXT NOT NULL DEFAULT ''");
    }
    if (First("SELECT 1 FROM sqlite_schema WHERE name = 'logs'") &&
        !First("SELECT 1 FROM pragma_table_info('logs') WHERE name = 'origin'")) {
        Transaction([this] {
            Execute("ALTER TABLE logs ADD COLUMN origin TEXT NOT NULL DEFAULT ''");
            Execute("UPDATE logs SET origin = sender");
        });
    }
    // Handouts were once told about through `origins` alone.
    if (First("SELECT 1 FROM sqlite_schema WHERE name = 'handouts'") &&
        !First("SELECT 1 FROM sqlite_schema WHERE name = 'handout_holders'")) {
        Transaction([this] {
            Execute("CREATE TABLE handout_holders (id TEXT, account TEXT, PRIMARY KEY (id, account))");
            Execute("INSERT INTO handout_holders SELECT id, '' FROM handouts");
        });
    }
    Check(sqlite3_exec(connection, DatabaseSchema, nullptr, nullptr, nullptr));
}

void Database::ForgetClearLogins()
{
    if (!First("SELECT 1 FROM sqlite_schema WHERE name = 'accounts'") ||
        !First("SELECT 1 FROM accounts WHERE login >= 'email:' AND login < 'email;' LIMIT 1")) {
        return;
    }
    // Logins from before were "email:" and the address itself, which must not stay behind in the file's free space
    // either. A write-ahead log would keep the digests apart until a checkpoint had copied them over, and a kill
    // meanwhile would leave the addresses in the main file; under a rollback journal the main file holds the digests
    // from the moment of the commit. One login that a server from before made again for an address that is a digest
    // already is left, so that the start goes on.
    Execute("PRAGMA journal_mode = DELETE");
    Execute("PRAGMA secure_delete = ON");
    // The address is known only now, so each takes the digest of the address without the white space around it, as a
    // sign-up keeps it: a stranger who signs up the address later is told that it is taken, whatever the spaces were.
    // Those that had none come first. Of those that had some, one takes the address where no other account has it;
    // the others keep the digest with their spaces, by which their owners sign in as before.
    Transaction([this] {
        Execute("UPDATE OR IGNORE accounts SET login = 'email-sha256:' || sha256_hex(substr(login, 7)) "
                "WHERE login >= 'email:' AND login < 'email;' AND trimmed(substr(login, 7)) = substr(login, 7)");
        Execute("UPDATE OR IGNORE accounts SET login = 'email-sha256:' || sha256_hex(trimmed(substr(login, 7))) "
                "WHERE login >= 'email:' AND login < 'email;'");
        Execute("UPDATE OR IGNORE accounts SET login = 'email-sha256:' || sha256_hex(substr(login, 7)) "
                "WHERE login >= 'email:' AND login < 'email;'");
    });
    Execute("PRAGMA secure_delete = OFF");
}

int Database::Execute(Sql sql, SqlParameters parameters)
{
    Query(sql, parameters);
    return sqlite3_changes(m_Connection.get());
}

std::int64_t Database::LastRowID() const
{
    return sqlite3_last_insert_rowid(m_Connection.get());
}

std::vector<SqlRow> Database::Query(Sql sql, SqlParameters parameters)
{
    sqlite3_stmt* statement = Prepare(sql);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAtEnd(statement, sqlite3_reset);

    int index = 0;
    for (const auto& parameter : parameters) {
        if (const auto* text = std::get_if<std::string_view>(&parameter)) {
            const char* bytes = text->empty() ? "" : text->data();
            Check(sqlite3_bind_text64(statement, ++index, bytes, text->size(), SQLITE_STATIC, SQLITE_UTF8));
        } else {
            Check(sqlite3_bind_int64(statement, ++index, std::get<std::int64_t>(parameter)));
        }
    }

    std::vector<SqlRow> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        rows.push_back(ReadRow(statement));
    }
    Check(result);
    return rows;
}

std::optional<SqlRow> Database::First(Sql sql, SqlParameters parameters)
{
    std::vector<SqlRow> rows = Query(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

void Database::Transaction(const std::function<void()>& changes)
{
    Execute("BEGIN IMMEDIATE");
    try {
        changes();
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_Connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::Check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        throw std::runtime_error(std::string("Database error: ") + sqlite3_errmsg(m_Connection.get()));
    }
}

sqlite3_stmt* Database::Prepare(Sql sql)
{
    auto& statement = m_Statements[sql.Text];
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(m_Connection.get(), sql.Text, -1, &prepared, nullptr));
        statement.reset(prepared);
    }
    return statement.get();
}

} // namespace Pipstone
