#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrun {

// SQLite's own words of a failed call, for the detail of a message.
struct SqliteFailure {
    int code = 0;
    std::string words;

    // Another connection held the lock this call needed.
    bool IsBusy() const;
};

// One prepared statement of a SqliteDatabase; finalized when it goes.
class SqliteStatement
{
public:
    explicit SqliteStatement(sqlite3_stmt* statement) : m_statement(statement) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as SQLite's do.
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::string_view text);
    // True while a row is there to read; false when done. A failure is
    // reported as SQLite reports it.
    std::expected<bool, SqliteFailure> Step();
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

private:
    sqlite3_stmt* m_statement;
};

// A connection to one SQLite file, closed when it goes. Waits up to a few
// seconds for another process that writes the same file.
class SqliteDatabase
{
public:
    enum class Mode { ReadOnly, ReadWriteCreate };

    static std::expected<SqliteDatabase, SqliteFailure> Open(const std::string& path, Mode mode);
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&&) = delete;
    ~SqliteDatabase();

    std::expected<void, SqliteFailure> Execute(const std::string& sql);
    std::expected<SqliteStatement, SqliteFailure> Prepare(const std::string& sql);
    std::int64_t LastInsertedRow() const;
    // The changes the last statement made.
    int Changes() const;
    SqliteFailure LastFailure() const;

private:
    explicit SqliteDatabase(sqlite3* handle) : m_handle(handle) {}

    sqlite3* m_handle;
};

} // namespace kestrun
