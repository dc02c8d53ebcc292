#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

/// The name of a table or a column, for statements that are put together from literal pieces as they are compiled.
template <std::size_t Size>
struct SqlName {
    consteval SqlName(const char (&text)[Size]) { std::copy_n(text, Size, Text.begin()); }

    std::array<char, Size> Text{};
};

/// The text of a statement put together from literal pieces as it is compiled.
struct SqlText {
    consteval void Add(std::string_view part)
    {
        std::ranges::copy(part, Text.begin() + Length);
        Length += part.size();
    }

    std::array<char, 512> Text{};
    std::size_t Length = 0;
};

using SqlParameters = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

/// One row of a result.
struct SqlRow {
    const std::string& Text(std::size_t column) const { return Columns.at(column); }
    std::int64_t Integer(std::size_t column) const;

    std::vector<std::string> Columns;
};

/// The server's SQLite file, created and given its tables on first use. Failures throw. One thread.
class Database {
public:
    explicit Database(const std::string& path);

    /// Returns the number of rows changed.
    int Execute(Sql sql, SqlParameters parameters = {});
    std::vector<SqlRow> Query(Sql sql, SqlParameters parameters = {});
    std::optional<SqlRow> First(Sql sql, SqlParameters parameters = {});

    /// Keeps all that `changes` does, or nothing of it when it throws.
    void Transaction(const std::function<void()>& changes);

    /// The rowid of the row that this connection inserted last.
    std::int64_t LastRowID() const;

    /// Deletes all but the `count` newest rows of `Table` that hold `keys` in `Columns`: those with the highest rowids.
    /// Returns the number of rows deleted.
    template <SqlName Table, SqlName... Columns>
    int KeepNewest(std::int64_t count, std::array<std::string_view, sizeof...(Columns)> keys);

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    /// Replaces the logins that an older server kept in the clear by their digests.
    void ForgetClearLogins();
    void Check(int result) const;
    sqlite3_stmt* Prepare(Sql sql);

    std::unique_ptr<sqlite3, Closer> m_Connection;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_Statements;
};

namespace Detail {

template <SqlName Table, SqlName... Columns>
consteval SqlText KeepNewestText()
{
    const auto name = [](const auto& text) { return std::string_view(text.data(), text.size() - 1); };
    SqlText sql;
    sql.Add("DELETE FROM ");
    sql.Add(name(Table.Text));
    sql.Add(" WHERE rowid IN (SELECT rowid FROM ");
    sql.Add(name(Table.Text));
    std::string_view joint = " WHERE ";
    char number = '1';
    for (const std::string_view column : {name(Columns.Text)...}) {
        sql.Add(joint);
        sql.Add(column);
        sql.Add(" = ?");
        sql.Add(std::string_view(&++number, 1));
        joint = " AND ";
    }
    sql.Add(" ORDER BY rowid DESC LIMIT -1 OFFSET ?1)");
    return sql;
}

template <SqlName Table, SqlName... Columns>
inline constexpr SqlText KeepNewestStatement = KeepNewestText<Table, Columns...>();

} // namespace Detail

template <SqlName Table, SqlName... Columns>
int Database::KeepNewest(std::int64_t count, std::array<std::string_view, sizeof...(Columns)> keys)
{
    static_assert(sizeof...(Columns) >= 1 && sizeof...(Columns) <= 8);
    static_assert(Detail::KeepNewestStatement<Table, Columns...>.Length < SqlText().Text.size());
    constexpr Sql statement = Detail::KeepNewestStatement<Table, Columns...>.Text.data();
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return Execute(statement, {count, keys[Index]...});
    }(std::make_index_sequence<sizeof...(Columns)>());
}

} // namespace Pipstone
