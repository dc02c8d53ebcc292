#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Pipstone {

/// The text of a statement. It must be a literal, so outside input can reach SQL only as a parameter.
struct Sql {
    consteval Sql(const char* text) : Text(text) {}

    const char* Text;
};

using SqlParameters = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

/// One row of a result.
struct SqlRow {
    const std::string& Text(std::size_t column) const { return Columns.at(column); }
    std::int64_t Integer(std::size_t column) const;

    std::vector<std::string> Columns;
};

/// Whether the file is the server's own, or only looked at, as an operator looks at a running server's file.
enum class DatabaseAccess { Owned, ReadOnly };

/// The server's SQLite file, created and given its tables on first use. Failures throw. One thread.
class Database {
public:
    /// A file opened `ReadOnly` must exist, and is neither created nor given tables.
    explicit Database(const std::string& path, DatabaseAccess access = DatabaseAccess::Owned);

    /// Returns the number of rows changed.
    int Execute(Sql sql, SqlParameters parameters = {});
    std::vector<SqlRow> Query(Sql sql, SqlParameters parameters = {});
    std::optional<SqlRow> First(Sql sql, SqlParameters parameters = {});

    /// Keeps all that `changes` does, or nothing of it when it throws.
    void Transaction(const std::function<void()>& changes);

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void Check(int result) const;
    sqlite3_stmt* Prepare(Sql sql);

    std::unique_ptr<sqlite3, Closer> m_Connection;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_Statements;
};

} // namespace Pipstone
