#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

/// The server's file, opened as an operator looks into it while the server runs: read-only, and without the schema
/// that the server runs on it when it starts.
class ServerFile {
public:
    /// The file `pipstone.db` in the data folder.
    explicit ServerFile(const std::string& dataFolder);

    /// The first column of each row, as text.
    std::vector<std::string> Column(const std::string& sql, std::initializer_list<std::string_view> parameters = {});
    /// The first column of the first row; empty when there is none.
    std::string Text(const std::string& sql, std::initializer_list<std::string_view> parameters = {});
    std::int64_t Integer(const std::string& sql, std::initializer_list<std::string_view> parameters = {});

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    std::unique_ptr<sqlite3, Closer> m_Connection;
};

inline void ServerFile::Closer::operator()(sqlite3* connection) const
{
    sqlite3_close(connection);
}

inline ServerFile::ServerFile(const std::string& dataFolder)
{
    sqlite3* connection = nullptr;
    const int result =
        sqlite3_open_v2((dataFolder + "/pipstone.db").c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    m_Connection.reset(connection);
    if (result != SQLITE_OK) {
        throw std::runtime_error("Cannot open the server's file: " + std::string(sqlite3_errstr(result)));
    }
    // The server writes meanwhile.
    sqlite3_busy_timeout(connection, 2000);
}

inline std::vector<std::string> ServerFile::Column(const std::string& sql,
                                                   std::initializer_list<std::string_view> parameters)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Connection.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(m_Connection.get()));
    }
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizeAtEnd(statement, sqlite3_finalize);
    int index = 0;
    for (const std::string_view parameter : parameters) {
        sqlite3_bind_text64(statement, ++index, parameter.data(), parameter.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    std::vector<std::string> values;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        values.emplace_back(text ? text : "", sqlite3_column_bytes(statement, 0));
    }
    if (result != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(m_Connection.get()));
    }
    return values;
}

inline std::string ServerFile::Text(const std::string& sql, std::initializer_list<std::string_view> parameters)
{
    std::vector<std::string> values = Column(sql, parameters);
    return values.empty() ? "" : std::move(values.front());
}

inline std::int64_t ServerFile::Integer(const std::string& sql, std::initializer_list<std::string_view> parameters)
{
    const std::string text = Text(sql, parameters);
    return text.empty() ? 0 : std::stoll(text);
}

} // namespace Pipstone
