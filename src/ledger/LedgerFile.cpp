/*
 * Keeps the purchase records in an SQLite file: reads them all, adds one, or deletes one by id.
 * Each open goes through OpenChecked, which refuses a file that is not a ledger and reports its
 * schema version. Reading uses a read-only connection and leaves the schema alone. Both changes go
 * through Write, which creates or migrates the file and runs the caller's statement in the same
 * transaction.
 */
#include "ledger/LedgerFile.h"

#include <system_error>
#include <type_traits>

#include "core/text/Sjis.h"
#include "ledger/SqliteDatabase.h"

namespace kestrun {

namespace {

constexpr const char* kLedgerFileName = "Numbers4Ledger.sqlite";
// "KLDG": tells a ledger from any other SQLite file.
constexpr std::int64_t kApplicationId = 0x4B4C4447;
constexpr std::int64_t kCurrentVersion = 1;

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
};
// Entry i leads from version i to i + 1, so the number of steps is the newest version. Raising one
// without the other stops the build.
static_assert(std::size(kMigrations) == kCurrentVersion);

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

std::optional<std::int64_t> PragmaValue(SqliteDatabase& database, const char* pragma)
{
    auto statement = database.Prepare(std::string("PRAGMA ") + pragma + ";");
    if (!statement) {
        return std::nullopt;
    }
    const auto row = statement->Step();
    if (!row || !*row) {
        return std::nullopt;
    }
    return statement->Integer(0);
}

// The file's schema version after checking it is a ledger: 0 for a new,
// empty database.
std::expected<std::int64_t, LedgerError> CheckedVersion(SqliteDatabase& database, const std::string& path)
{
    // SQLite looks at the file's content only when a statement needs it, so a file that is no
    // database can pass Open and fail here.
    const auto applicationId = PragmaValue(database, "application_id");
    const auto version = PragmaValue(database, "user_version");
    const auto tables = PragmaValue(database, "schema_version");
    if (!applicationId || !version || !tables) {
        return NotALedger(path, database.LastFailure());
    }
    // schema_version is SQLite's own counter of schema changes. A foreign database that sets
    // neither id but has tables, say 0, 0 and 3, is therefore not taken for a new file and is
    // refused.
    const bool empty = *applicationId == 0 && *version == 0 && *tables == 0;
    if (!empty && *applicationId != kApplicationId) {
        return NotALedger(path);
    }
    return *version;
}

// Sets version only on success; the caller then owns the connection.
std::expected<SqliteDatabase, LedgerError> OpenChecked(const std::string& path, SqliteDatabase::Mode mode,
                                                       std::int64_t& version)
{
    auto database = SqliteDatabase::Open(path, mode);
    if (!database) {
        return Failed(LedgerErrorCode::CannotOpen, "購入記録のファイルを開けません。", path,
                      database.error());
    }
    const auto checked = CheckedVersion(*database, path);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    version = *checked;
    return std::move(*database);
}

std::unexpected<LedgerError> CannotWrite(const std::string& path, const SqliteFailure& failure)
{
    return Failed(LedgerErrorCode::CannotWrite, "購入記録を保存できませんでした。", path, failure);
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

// Opens the file for a change, creating it when missing, and runs `change`
// in one transaction after the schema is current: all of it is saved, or
// nothing.
template <typename Change>
std::invoke_result_t<Change&, SqliteDatabase&> Write(const std::string& path, Change change)
{
    // The outcome can be ignored: a bare file name has no parent to create, and if a needed
    // directory is still missing, the open below fails and reports it.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::int64_t version = 0;
    auto database = OpenChecked(path, SqliteDatabase::Mode::ReadWriteCreate, version);
    if (!database) {
        return std::unexpected(database.error());
    }
    // SQLite cannot switch to WAL inside a transaction, so this precedes BEGIN. The mode stays in
    // the file, which is why a ledger of a newer version, refused further down, is left out.
    if (version <= kCurrentVersion) {
        if (auto wal = database->Execute("PRAGMA journal_mode = WAL;"); !wal) {
            return CannotWrite(path, wal.error());
        }
    }
    // IMMEDIATE takes the write lock now and not at the first write, so the version read next
    // holds until the transaction ends.
    if (auto begun = database->Execute("BEGIN IMMEDIATE;"); !begun) {
        return CannotWrite(path, begun.error());
    }
    // Read again under the write lock: another program may have created or
    // migrated the file since it was opened.
    const auto locked = CheckedVersion(*database, path);
    if (!locked || *locked > kCurrentVersion) {
        (void)database->Execute("ROLLBACK;");
        if (!locked) {
            return std::unexpected(locked.error());
        }
        return Failed(LedgerErrorCode::NewerVersion,
                      "購入記録のファイルは新しい版のKestrunで作られているため、変更できません。", path);
    }
    if (auto migrated = Migrate(*database, *locked); !migrated) {
        (void)database->Execute("ROLLBACK;");
        return CannotWrite(path, migrated.error());
    }
    // An error from change also undoes a migration made just above, so a refused change leaves the
    // schema as it was.
    auto result = change(*database);
    if (!result) {
        (void)database->Execute("ROLLBACK;");
        return result;
    }
    // A failed COMMIT can leave the transaction open, hence the rollback. The result goes out only
    // after a successful commit, so a returned id belongs to a saved row.
    if (auto committed = database->Execute("COMMIT;"); !committed) {
        (void)database->Execute("ROLLBACK;");
        return CannotWrite(path, committed.error());
    }
    return result;
}

// The column numbers follow the SELECT in ReadLedger; both must change together. One unreadable
// record makes that whole read fail instead of being left out silently.
std::expected<LedgerRecord, std::string> RecordOf(const SqliteStatement& row)
{
    LedgerRecord record;
    record.id = row.Integer(0);
    record.firstDraw = static_cast<int>(row.Integer(1));
    record.drawCount = static_cast<int>(row.Integer(2));
    record.units = static_cast<int>(row.Integer(3));
    const std::int64_t playType = row.Integer(4);
    auto lines = ParseLinesField(row.Text(5));
    // The play type is checked before the cast below, so a stored 3 is refused and never becomes a
    // PlayType.
    if (playType < 0 || playType > 2 || !lines || record.drawCount < 1 || record.units < 1) {
        return std::unexpected("record " + std::to_string(record.id) + " is not readable");
    }
    record.playType = static_cast<PlayType>(playType);
    record.lines = std::move(*lines);
    record.recordedAt = row.Text(6);
    record.note = row.Text(7);
    record.planPath = row.Text(8);
    return record;
}

} // namespace

std::filesystem::path LedgerPathBeside(const std::filesystem::path& databasePath)
{
    return databasePath.parent_path() / kLedgerFileName;
}

std::expected<LedgerContents, LedgerError> ReadLedger(const std::string& path)
{
    // A ledger not yet written is an empty one, not an error. The read-only open would not create
    // the file.
    if (HoldsNothing(path)) {
        return LedgerContents{};
    }
    std::int64_t version = 0;
    auto database = OpenChecked(path, SqliteDatabase::Mode::ReadOnly, version);
    if (!database) {
        return std::unexpected(database.error());
    }
    LedgerContents contents;
    if (version > kCurrentVersion) {
        contents.readOnlyNotice = SjisMessage{
            Sjis("購入記録のファイルは新しい版のKestrunで作られています。読み取りのみで開きます。\n") +
            Utf8ToSjisReplacing(path)};
    }
    // At version 0 the first migration has not run, so there is no records table to select from.
    if (version == 0) {
        return contents;
    }
    auto rows =
        database->Prepare("SELECT id, first_draw, draw_count, units, play_type, lines, recorded_at, note,"
                          " plan_path FROM records ORDER BY id;");
    if (!rows) {
        return NotALedger(path, rows.error());
    }
    // Step has three outcomes: an error, false after the last row, and true with a row ready for
    // RecordOf.
    while (true) {
        const auto row = rows->Step();
        if (!row) {
            return NotALedger(path, row.error());
        }
        if (!*row) {
            break;
        }
        auto record = RecordOf(*rows);
        if (!record) {
            return NotALedger(path, SqliteFailure{0, record.error()});
        }
        contents.records.push_back(std::move(*record));
    }
    return contents;
}

std::expected<std::int64_t, LedgerError> AddToLedger(const std::string& path, const LedgerRecord& record)
{
    // The record's own id is not stored: SQLite assigns one, and AUTOINCREMENT keeps it from
    // reusing that of a deleted record.
    return Write(path, [&](SqliteDatabase& database) -> std::expected<std::int64_t, LedgerError> {
        auto insert = database.Prepare("INSERT INTO records (first_draw, draw_count, units, play_type, "
                                       "lines, recorded_at, note, plan_path)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?);");
        if (!insert) {
            return CannotWrite(path, insert.error());
        }
        insert->Bind(1, record.firstDraw);
        insert->Bind(2, record.drawCount);
        insert->Bind(3, record.units);
        // Stored as the enumerator's number, which RecordOf casts back, so renumbering PlayType
        // would change the meaning of saved records.
        insert->Bind(4, static_cast<std::int64_t>(record.playType));
        insert->Bind(5, LinesField(record.lines));
        insert->Bind(6, record.recordedAt);
        insert->Bind(7, record.note);
        insert->Bind(8, record.planPath);
        if (const auto done = insert->Step(); !done) {
            return CannotWrite(path, done.error());
        }
        return database.LastInsertedRow();
    });
}

std::expected<void, LedgerError> DeleteFromLedger(const std::string& path, std::int64_t id)
{
    // Checked first because Write would create a ledger just to find nothing in it.
    if (HoldsNothing(path)) {
        return Fail(LedgerErrorCode::UnknownRecord, Sjis("指定された購入記録はありません。"));
    }
    const auto deleted = Write(path, [&](SqliteDatabase& database) -> std::expected<bool, LedgerError> {
        auto remove = database.Prepare("DELETE FROM records WHERE id = ?;");
        if (!remove) {
            return CannotWrite(path, remove.error());
        }
        remove->Bind(1, id);
        if (const auto done = remove->Step(); !done) {
            return CannotWrite(path, done.error());
        }
        // To SQLite, a DELETE that matches no row succeeds, so only the count of changed rows
        // reveals an unknown id. The error makes Write roll back.
        if (database.Changes() == 0) {
            return Fail(LedgerErrorCode::UnknownRecord, Sjis("指定された購入記録はありません。"));
        }
        return true;
    });
    if (!deleted) {
        return std::unexpected(deleted.error());
    }
    return {};
}

} // namespace kestrun
