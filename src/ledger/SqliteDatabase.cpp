/*
 * Wraps an SQLite connection and its statements so that each handle is released by its owner's
 * destructor. Open gives a connection, Prepare a statement on it, which is bound, stepped and read
 * row by row. Statements must go before their connection, because sqlite3_close refuses to close
 * while one is left.
 */
#include "ledger/SqliteDatabase.h"

#include <sqlite3.h>
#include <utility>

namespace kestrun {

namespace {

constexpr int kBusyTimeoutMilliseconds = 10000;

} // namespace

bool SqliteFailure::IsBusy() const
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF is 5, SQLITE_BUSY.
    return (code & 0xFF) == SQLITE_BUSY;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go before
    // Step.
    sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::expected<bool, SqliteFailure> SqliteStatement::Step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    return std::unexpected(SqliteFailure{result, sqlite3_errmsg(sqlite3_db_handle(m_statement))});
}

// Columns count from 0, unlike parameters, and can be read only after Step has returned true.
std::int64_t SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    const auto* text = sqlite3_column_text(m_statement, column);
    // Asked for after the text, so that the size is that of the UTF-8 form just made. A NULL
    // column reads as an empty string.
    const int size = sqlite3_column_bytes(m_statement, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::expected<SqliteDatabase, SqliteFailure> SqliteDatabase::Open(const std::string& path, Mode mode)
{
    sqlite3* handle = nullptr;
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (result != SQLITE_OK) {
        // The handle is null when SQLite could not allocate it, which leaves only the general
        // words for the code.
        SqliteFailure failure{result, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result)};
        // A failed open usually still yields a handle that has to be closed, and only after its
        // message has been copied.
        sqlite3_close(handle);
        return std::unexpected(std::move(failure));
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    return SqliteDatabase(handle);
}

// The source is left with null, on which its destructor's sqlite3_close does nothing.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
{
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_handle);
}

std::expected<void, SqliteFailure> SqliteDatabase::Execute(const std::string& sql)
{
    if (sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::unexpected(LastFailure());
    }
    return {};
}

std::expected<SqliteStatement, SqliteFailure> SqliteDatabase::Prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        return std::unexpected(LastFailure());
    }
    // Built in place because a SqliteStatement can be neither copied nor moved.
    return std::expected<SqliteStatement, SqliteFailure>(std::in_place, statement);
}

std::int64_t SqliteDatabase::LastInsertedRow() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

int SqliteDatabase::Changes() const
{
    return sqlite3_changes(m_handle);
}

SqliteFailure SqliteDatabase::LastFailure() const
{
    // Has to be called right after the failure, as a later call on the connection may replace the
    // code and message.
    return {sqlite3_extended_errcode(m_handle), sqlite3_errmsg(m_handle)};
}

} // namespace kestrun
