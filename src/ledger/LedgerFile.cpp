#include "ledger/LedgerFile.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/text/Sjis.h"
#include "ledger/SqliteDatabase.h"

namespace kestrun {

namespace {

constexpr const char* kLedgerFileName = "Numbers4Ledger.sqlite";
// "KLDG": tells a ledger from any other SQLite file.
constexpr std::int64_t kApplicationId = 0x4B4C4447;
constexpr std::int64_t kCurrentVersion = 2;

// The schema steps, each taking the file from the version before it to its
// own; a new version adds a step and never changes an old one.
constexpr const char* kMigrations[] = {
    // 1: the records.
    "CREATE TABLE records ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " first_draw INTEGER NOT NULL,"
    " draw_count INTEGER NOT NULL,"
    " units INTEGER NOT NULL,"
    " play_type INTEGER NOT NULL,"
    " lines TEXT NOT NULL,"
    " recorded_at TEXT NOT NULL,"
    " note TEXT NOT NULL,"
    " plan_path TEXT NOT NULL);",
    // 2: the records of ナンバーズ3, in a table of their own so that a program
    // of version 1 still reads its ナンバーズ4 records (read only) and never
    // takes a ナンバーズ3 line for one of ナンバーズ4.
    "CREATE TABLE numbers3_records ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " first_draw INTEGER NOT NULL,"
    " draw_count INTEGER NOT NULL,"
    " units INTEGER NOT NULL,"
    " play_type INTEGER NOT NULL,"
    " lines TEXT NOT NULL,"
    " recorded_at TEXT NOT NULL,"
    " note TEXT NOT NULL,"
    " plan_path TEXT NOT NULL);",
};
// Entry i leads from version i to i + 1, so the number of steps is the newest version. Raising one
// without the other stops the build.
static_assert(std::size(kMigrations) == kCurrentVersion);

// Each game's records and the version whose step made their table. One id
// counts over both tables: a record is known by its id alone.
struct RecordTable {
    Game game;
    std::string_view name;
    std::int64_t since;
};
constexpr RecordTable kRecordTables[] = {
    {Game::Numbers4, "records", 1},
    {Game::Numbers3, "numbers3_records", 2},
};

// The record tables a file of `version` holds (a newer file holds them all).
std::vector<RecordTable> TablesOf(std::int64_t version)
{
    std::vector<RecordTable> tables;
    for (const RecordTable& table : kRecordTables) {
        if (table.since <= version) {
            tables.push_back(table);
        }
    }
    return tables;
}

std::string TableOf(Game game)
{
    return std::string(std::ranges::find(kRecordTables, game, &RecordTable::game)->name);
}

// The id after every one either table has given, deleted ones included:
// SQLite keeps each table's highest in sqlite_sequence, so no id comes back.
std::string NextIdQuery()
{
    std::string names;
    std::string highest;
    for (const RecordTable& table : kRecordTables) {
        const std::string name(table.name);
        names += (names.empty() ? "'" : ", '") + name + "'";
        highest += ", (SELECT coalesce(max(id), 0) FROM " + name + ")";
    }
    return "SELECT max((SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE name IN (" + names + "))" +
           highest + ") + 1";
}

// The message is firstLine with the path below it; SQLite's own words travel beside it in the
// error. The std::unexpected converts to an expected of any value type, so callers with different
// results can return it directly.
std::unexpected<LedgerError> Failed(LedgerErrorCode code, std::string_view firstLine, const std::string& path,
                                    const SqliteFailure& failure = {})
{
    return std::unexpected(
        LedgerError{code, SjisMessage{Sjis(firstLine) + "\n" + Utf8ToSjisReplacing(path)}, failure.words});
}

std::unexpected<LedgerError> NotALedger(const std::string& path, const SqliteFailure& failure = {})
{
    return Failed(LedgerErrorCode::NotALedger, "購入記録のファイルではないか、壊れています。", path, failure);
}

// A missing file and one of zero bytes both count as empty. If the size cannot be read, file_size
// gives its largest value, not 0, so the caller goes on to the open, which then decides.
bool HoldsNothing(const std::string& path)
{
    std::error_code error;
    return !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
}

// The first column of the first row a query gives, when it gives one.
std::optional<std::int64_t> FirstInteger(SqliteDatabase& database, const std::string& sql)
{
    auto statement = database.Prepare(sql);
    if (!statement) {
        return std::nullopt;
    }
    const auto row = statement->Step();
    if (!row || !*row) {
        return std::nullopt;
    }
    return statement->Integer(0);
}

std::optional<std::int64_t> PragmaValue(SqliteDatabase& database, const char* pragma)
{
    return FirstInteger(database, std::string("PRAGMA ") + pragma + ";");
}

// SQLite's own check of the file's pages and indexes: its first complaint,
// or nothing when the file is sound.
std::optional<SqliteFailure> IntegrityComplaint(SqliteDatabase& database)
{
    auto check = database.Prepare("PRAGMA quick_check(1);");
    if (!check) {
        return check.error();
    }
    const auto row = check->Step();
    if (!row) {
        return row.error();
    }
    if (!*row || check->Text(0) != "ok") {
        return SqliteFailure{0, *row ? check->Text(0) : "no answer to the integrity check"};
    }
    return std::nullopt;
}

struct ColumnShape {
    std::string_view name;
    std::string_view type;
    bool key = false;
};

// The columns the program reads and writes. The id must be the table's
// INTEGER PRIMARY KEY, which makes it the row id every record is known by;
// a newer program may add columns after these.
constexpr ColumnShape kColumns[] = {
    {"id", "INTEGER", true}, {"first_draw", "INTEGER"}, {"draw_count", "INTEGER"},
    {"units", "INTEGER"},    {"play_type", "INTEGER"},  {"lines", "TEXT"},
    {"recorded_at", "TEXT"}, {"note", "TEXT"},          {"plan_path", "TEXT"},
};

// No trigger or view: a change of the program's must do what it says and
// nothing besides, so that an add then a delete leaves the records as they
// were.
bool HasNoHiddenActions(SqliteDatabase& database)
{
    return FirstInteger(database, "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view');") ==
           0;
}

bool HasRecordsTable(SqliteDatabase& database, std::string_view table)
{
    auto columns = database.Prepare("PRAGMA table_info(" + std::string(table) + ");");
    if (!columns) {
        return false;
    }
    std::size_t matched = 0;
    while (true) {
        const auto row = columns->Step();
        if (!row) {
            return false;
        }
        if (!*row) {
            break;
        }
        const std::string name = columns->Text(1);
        const bool key = columns->Integer(5) != 0;
        const auto* shape = std::ranges::find(kColumns, name, &ColumnShape::name);
        if (shape == std::end(kColumns)) {
            if (key) {
                return false; // a key of more columns: the id is no row id
            }
            continue;
        }
        if (columns->Text(2) != shape->type || key != shape->key) {
            return false;
        }
        ++matched;
    }
    return matched == std::size(kColumns);
}

// A column's integer where it fits an int; a larger one is damage.
std::optional<int> IntColumn(const SqliteStatement& row, int column)
{
    const std::int64_t value = row.Integer(column);
    if (!std::in_range<int>(value)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A play type the game sells, from its stored value.
std::optional<PlayType> PlayTypeOf(Game game, std::int64_t value)
{
    for (const PlayType playType : PlayTypesOf(game)) {
        if (static_cast<std::int64_t>(playType) == value) {
            return playType;
        }
    }
    return std::nullopt;
}

// A record as the file holds it, held to what an add accepts; column 9 is
// the game of the table the row came from.
std::optional<LedgerRecord> RecordOf(const SqliteStatement& row)
{
    const auto game = static_cast<Game>(row.Integer(9));
    const auto firstDraw = IntColumn(row, 1);
    const auto drawCount = IntColumn(row, 2);
    const auto units = IntColumn(row, 3);
    const auto playType = PlayTypeOf(game, row.Integer(4));
    if (!firstDraw || !drawCount || !units || !playType) {
        return std::nullopt;
    }
    auto lines = ParseLinesField(row.Text(5), LineDigits(game, *playType));
    if (!lines) {
        return std::nullopt;
    }
    LedgerRecord record;
    record.id = row.Integer(0);
    record.game = game;
    record.firstDraw = *firstDraw;
    record.drawCount = *drawCount;
    record.units = *units;
    record.playType = *playType;
    record.lines = std::move(*lines);
    record.recordedAt = row.Text(6);
    record.note = {row.Text(7)};
    record.planPath = row.Text(8);
    if (!CheckPurchase(record)) {
        return std::nullopt;
    }
    return record;
}

// Every record of the tables, in the order of their ids.
std::string RecordsQuery(const std::vector<RecordTable>& tables)
{
    std::string query;
    for (const RecordTable& table : tables) {
        query += query.empty() ? "SELECT " : " UNION ALL SELECT ";
        query += "id, first_draw, draw_count, units, play_type, lines, recorded_at, note, plan_path, " +
                 std::to_string(static_cast<int>(table.game)) + " FROM " + std::string(table.name);
    }
    return query + " ORDER BY id;";
}

std::expected<std::vector<LedgerRecord>, LedgerError>
ReadRecords(SqliteDatabase& database, const std::string& path, const std::vector<RecordTable>& tables)
{
    auto rows = database.Prepare(RecordsQuery(tables));
    if (!rows) {
        return NotALedger(path, rows.error());
    }
    std::vector<LedgerRecord> records;
    while (true) {
        const auto row = rows->Step();
        if (!row) {
            return NotALedger(path, row.error());
        }
        if (!*row) {
            return records;
        }
        auto record = RecordOf(*rows);
        if (!record) {
            return NotALedger(
                path, SqliteFailure{0, "record " + std::to_string(rows->Integer(0)) + " is not readable"});
        }
        records.push_back(std::move(*record));
    }
}

// The file as the program trusts it: its schema version (0 for a new,
// empty database) and its records.
struct CheckedLedger {
    std::int64_t version = 0;
    std::vector<LedgerRecord> records;
};

// Everything reading and writing both demand of a file before they use it:
// the marks of a ledger in its header, a version from 1 on, SQLite's own
// integrity check, the records table in its shape with nothing
// that acts on it, and every record within
// the limits an add checks. Anything less is a damaged file.
std::expected<CheckedLedger, LedgerError> CheckLedger(SqliteDatabase& database, const std::string& path)
{
    const auto applicationId = PragmaValue(database, "application_id");
    const auto version = PragmaValue(database, "user_version");
    const auto schema = PragmaValue(database, "schema_version");
    if (!applicationId || !version || !schema) {
        return NotALedger(path, database.LastFailure());
    }
    const bool empty = *applicationId == 0 && *version == 0 && *schema == 0;
    if (!empty && (*applicationId != kApplicationId || *version < 1)) {
        return NotALedger(path);
    }
    if (const auto complaint = IntegrityComplaint(database)) {
        return NotALedger(path, *complaint);
    }
    if (empty) {
        return CheckedLedger{};
    }
    const std::vector<RecordTable> tables = TablesOf(*version);
    const bool shaped = std::ranges::all_of(
        tables, [&database](const RecordTable& table) { return HasRecordsTable(database, table.name); });
    if (!shaped || !HasNoHiddenActions(database)) {
        return NotALedger(path, SqliteFailure{0, "the records tables are not as written"});
    }
    auto records = ReadRecords(database, path, tables);
    if (!records) {
        return std::unexpected(std::move(records.error()));
    }
    return CheckedLedger{*version, std::move(*records)};
}

// CheckLedger in a read transaction of its own: its pragmas and records see
// one state of the file, whatever another program commits meanwhile.
std::expected<CheckedLedger, LedgerError> CheckSnapshot(SqliteDatabase& database, const std::string& path)
{
    if (auto begun = database.Execute("BEGIN;"); !begun) {
        return NotALedger(path, begun.error());
    }
    auto checked = CheckLedger(database, path);
    (void)database.Execute("COMMIT;");
    return checked;
}

std::expected<SqliteDatabase, LedgerError> Open(const std::string& path, SqliteDatabase::Mode mode)
{
    auto database = SqliteDatabase::Open(path, mode);
    if (!database) {
        return Failed(LedgerErrorCode::CannotOpen, "購入記録のファイルを開けません。", path,
                      database.error());
    }
    return std::move(*database);
}

std::unexpected<LedgerError> CannotWrite(const std::string& path, const SqliteFailure& failure)
{
    return Failed(LedgerErrorCode::CannotWrite, "購入記録を保存できませんでした。", path, failure);
}

std::unexpected<LedgerError> NewerVersion(const std::string& path)
{
    return Failed(LedgerErrorCode::NewerVersion,
                  "購入記録のファイルは新しい版のKestrunで作られているため、変更できません。", path);
}

// Brings the schema to the current version inside the open transaction.
std::expected<void, SqliteFailure> Migrate(SqliteDatabase& database, std::int64_t fromVersion)
{
    // The index is the version being left: a new file starts at 0 and runs entry 0. Versions above
    // kCurrentVersion must be turned away before this call, as the loop would skip them.
    for (std::int64_t version = fromVersion; version < kCurrentVersion; ++version) {
        if (auto done = database.Execute(kMigrations[version]); !done) {
            return done;
        }
    }
    if (fromVersion == kCurrentVersion) {
        return {};
    }
    // Both values live in the database header and belong to the transaction, so a rollback takes
    // them back together with the tables.
    return database.Execute("PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kCurrentVersion) + ";");
}

// The checked file as a ledger this program may change, or why not.
std::expected<std::int64_t, LedgerError>
WritableVersion(const std::expected<CheckedLedger, LedgerError>& checked, const std::string& path)
{
    if (!checked) {
        return std::unexpected(checked.error());
    }
    if (checked->version > kCurrentVersion) {
        return NewerVersion(path);
    }
    return checked->version;
}

// Opens the file for a change, creating it when missing, and runs `change`
// in one transaction after the schema is current: all of it is saved, or
// nothing.
template <typename Change>
std::invoke_result_t<Change&, SqliteDatabase&> Write(const std::string& path, Change change)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    auto database = Open(path, SqliteDatabase::Mode::ReadWriteCreate);
    if (!database) {
        return std::unexpected(database.error());
    }
    // Not even the journal mode is set before the file is known to be a
    // ledger the program may change: a refused file keeps every byte.
    if (const auto writable = WritableVersion(CheckSnapshot(*database, path), path); !writable) {
        return std::unexpected(writable.error());
    }
    // Two programs switching a new file at once find each other's read lock
    // and one is refused at once: it makes its change in the journal mode the
    // file has, as safely, and a later change switches.
    if (auto wal = database->Execute("PRAGMA journal_mode = WAL;"); !wal && !wal.error().IsBusy()) {
        return CannotWrite(path, wal.error());
    }
    if (auto begun = database->Execute("BEGIN IMMEDIATE;"); !begun) {
        return CannotWrite(path, begun.error());
    }
    // Checked again under the write lock: another program may have created,
    // migrated or damaged the file since.
    const auto locked = WritableVersion(CheckLedger(*database, path), path);
    if (!locked) {
        (void)database->Execute("ROLLBACK;");
        return std::unexpected(locked.error());
    }
    if (auto migrated = Migrate(*database, *locked); !migrated) {
        (void)database->Execute("ROLLBACK;");
        return CannotWrite(path, migrated.error());
    }
    auto result = change(*database);
    if (!result) {
        (void)database->Execute("ROLLBACK;");
        return result;
    }
    if (auto committed = database->Execute("COMMIT;"); !committed) {
        (void)database->Execute("ROLLBACK;");
        return CannotWrite(path, committed.error());
    }
    return result;
}

} // namespace

std::filesystem::path LedgerPathBeside(const std::filesystem::path& databasePath)
{
    return databasePath.parent_path() / kLedgerFileName;
}

std::expected<LedgerContents, LedgerError> ReadLedger(const std::string& path)
{
    if (HoldsNothing(path)) {
        return LedgerContents{};
    }
    auto database = Open(path, SqliteDatabase::Mode::ReadOnly);
    if (!database) {
        return std::unexpected(database.error());
    }
    auto checked = CheckSnapshot(*database, path);
    if (!checked) {
        return std::unexpected(std::move(checked.error()));
    }
    LedgerContents contents;
    contents.records = std::move(checked->records);
    if (checked->version > kCurrentVersion) {
        contents.readOnlyNotice = SjisMessage{
            Sjis("購入記録のファイルは新しい版のKestrunで作られています。読み取りのみで開きます。\n") +
            Utf8ToSjisReplacing(path)};
    }
    return contents;
}

std::expected<std::int64_t, LedgerError> AddToLedger(const std::string& path, const LedgerRecord& record)
{
    if (const auto checked = CheckPurchase(record); !checked) {
        return std::unexpected(LedgerError{LedgerErrorCode::RefusedRecord, checked.error()});
    }
    return Write(path, [&](SqliteDatabase& database) -> std::expected<std::int64_t, LedgerError> {
        auto insert = database.Prepare("INSERT INTO " + TableOf(record.game) +
                                       " (id, first_draw, draw_count, units, play_type, lines, recorded_at,"
                                       " note, plan_path) VALUES ((" +
                                       NextIdQuery() + "), ?, ?, ?, ?, ?, ?, ?, ?);");
        if (!insert) {
            return CannotWrite(path, insert.error());
        }
        insert->Bind(1, record.firstDraw);
        insert->Bind(2, record.drawCount);
        insert->Bind(3, record.units);
        insert->Bind(4, static_cast<std::int64_t>(record.playType));
        insert->Bind(5, LinesField(record.lines, LineDigits(record.game, record.playType)));
        insert->Bind(6, record.recordedAt);
        insert->Bind(7, record.note.bytes);
        insert->Bind(8, record.planPath);
        if (const auto done = insert->Step(); !done) {
            return CannotWrite(path, done.error());
        }
        return database.LastInsertedRow();
    });
}

std::expected<void, LedgerError> DeleteFromLedger(const std::string& path, std::int64_t id)
{
    if (HoldsNothing(path)) {
        return Fail(LedgerErrorCode::UnknownRecord, Sjis("指定された購入記録はありません。"));
    }
    const auto deleted = Write(path, [&](SqliteDatabase& database) -> std::expected<bool, LedgerError> {
        for (const RecordTable& table : kRecordTables) {
            auto remove = database.Prepare("DELETE FROM " + std::string(table.name) + " WHERE id = ?;");
            if (!remove) {
                return CannotWrite(path, remove.error());
            }
            remove->Bind(1, id);
            if (const auto done = remove->Step(); !done) {
                return CannotWrite(path, done.error());
            }
            if (database.Changes() != 0) {
                return true;
            }
        }
        return Fail(LedgerErrorCode::UnknownRecord, Sjis("指定された購入記録はありません。"));
    });
    if (!deleted) {
        return std::unexpected(deleted.error());
    }
    return {};
}

} // namespace kestrun
