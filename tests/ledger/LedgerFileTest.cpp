/*
 * Exercises reading, adding to and deleting from a ledger on real SQLite files, each test in a
 * temporary folder of its own. A test makes its file with an add, by copying a fixture or with raw
 * SQL, then calls the ledger functions and reads the result back. Refusals are told apart by error
 * code, and where a file must stay untouched its bytes are taken before the calls and compared
 * after them. Raw connections are closed before the ledger is used again, so that their changes
 * are in the main file.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "ledger/LedgerFile.h"

namespace kestrun {
namespace {

// Builds a record an add accepts, with three draws and two units unless the test changes them. The
// id keeps its default, since the file gives the real one. Digits follow the game and play type,
// so 49 becomes two digits for ミニ and 0049 for a ナンバーズ4 line.
LedgerRecord Purchase(int firstDraw, std::vector<int> numbers, PlayType playType = PlayType::Straight,
                      Game game = Game::Numbers4)
{
    LedgerRecord record;
    record.game = game;
    record.firstDraw = firstDraw;
    record.drawCount = 3;
    record.units = 2;
    record.playType = playType;
    for (const int number : numbers) {
        record.lines.Append(PatternFromValue(number, LineDigits(game, playType)));
    }
    record.recordedAt = "2026-12-16 12:00";
    // Quotes, a comma, a line break and Japanese text in one note: a round trip fails if the text
    // is not stored exactly as given.
    record.note = {"メモ \"引用\", 改行\nあり"};
    record.planPath = "/home/player/計画.krn";
    return record;
}

// Runs SQL on a file directly, as another program would.
void RunSql(const std::string& path, const std::string& sql)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
    // The text may hold several statements, and all of them run in this one call. The error
    // message belongs to the handle, so it is read before the close.
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    // Closing the last connection to a write-ahead database moves its log into the main file.
    // Without this a later byte comparison could miss the change.
    sqlite3_close(handle);
}

class LedgerFileTest : public ::testing::Test
{
protected:
    // The data folder does not exist at first, so the first add has to create it along with the
    // file.
    std::string Path() const { return m_folder.PathOf("data/Numbers4Ledger.sqlite"); }

    TemporaryFolder m_folder;
};

TEST_F(LedgerFileTest, LiesBesideTheResultsDatabase)
{
    EXPECT_EQ(LedgerPathBeside("/home/p/.local/share/kestrun/Numbers4DB.dat"),
              std::filesystem::path("/home/p/.local/share/kestrun/Numbers4Ledger.sqlite"));
}

TEST_F(LedgerFileTest, AMissingFileIsAnEmptyLedgerAndReadingCreatesNothing)
{
    const auto contents = ReadLedger(Path());
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->records.empty());
    EXPECT_FALSE(contents->readOnlyNotice);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    // Reading must not leave the folder behind either, not just the file.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Path()).parent_path()));
}

TEST_F(LedgerFileTest, RecordsComeBackWholeInTheOrderAdded)
{
    // 9 is stored as a line of four digits, so its leading zeros have to survive the round trip.
    const LedgerRecord first = Purchase(7000, {1234, 9, 9999}, PlayType::Box);
    const LedgerRecord second = Purchase(7100, {5678}, PlayType::Set);
    const auto firstId = AddToLedger(Path(), first);
    const auto secondId = AddToLedger(Path(), second);
    ASSERT_TRUE(firstId && secondId);
    EXPECT_LT(*firstId, *secondId);

    const auto contents = ReadLedger(Path());
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->records.size(), 2u);
    // The record handed in has no id of its own; the one the add returned is filled in before
    // whole records are compared.
    LedgerRecord expected = first;
    expected.id = *firstId;
    EXPECT_EQ(contents->records[0], expected);
    expected = second;
    expected.id = *secondId;
    EXPECT_EQ(contents->records[1], expected);
}

TEST_F(LedgerFileTest, TheFileIsWrittenAheadAndCarriesItsVersion)
{
    ASSERT_TRUE(AddToLedger(Path(), Purchase(1, {1})));
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &handle), SQLITE_OK);
    const auto pragma = [handle](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        sqlite3_step(statement);
        std::string value(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return value;
    };
    // Write-ahead mode is stored in the file itself, so this separate connection sees what the add
    // chose.
    EXPECT_EQ(pragma("PRAGMA journal_mode;"), "wal");
    EXPECT_EQ(pragma("PRAGMA user_version;"), "2");
    sqlite3_close(handle);
}

TEST_F(LedgerFileTest, DeletingRemovesOneRecordAndAnUnknownIdIsRefused)
{
    const auto kept = AddToLedger(Path(), Purchase(1, {1}));
    const auto gone = AddToLedger(Path(), Purchase(2, {2}));
    ASSERT_TRUE(kept && gone);
    EXPECT_TRUE(DeleteFromLedger(Path(), *gone));
    // The same id a second time: it was valid a moment ago, so the refusal shows that a delete
    // checks for the record and does not succeed on nothing.
    const auto again = DeleteFromLedger(Path(), *gone);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().code, LedgerErrorCode::UnknownRecord);
    EXPECT_EQ(again.error().message.bytes, Sjis("指定された購入記録はありません。"));
    const auto contents = ReadLedger(Path());
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->records.size(), 1u);
    EXPECT_EQ(contents->records[0].id, *kept);
}

// Neither another program's database nor bytes that are no database are a
// ledger: both are refused with the file named, and left as they were.
TEST_F(LedgerFileTest, AForeignOrDamagedFileIsRefusedAndNeverWritten)
{
    const std::string foreign = m_folder.PathOf("foreign.sqlite");
    // A sound SQLite database that merely lacks the ledger's tables, as opposed to the file below,
    // which SQLite itself cannot open as a database.
    RunSql(foreign, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');");
    const std::string damaged = m_folder.PathOf("damaged.sqlite");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes it,
    // so the bytes are on disk before they are read.
    std::ofstream(damaged, std::ios::binary) << std::string(4096, '\x5a');
    for (const std::string& path : {foreign, damaged}) {
        SCOPED_TRACE(path);
        const auto before = ReadWholeFile(path);
        ASSERT_TRUE(before);
        const auto read = ReadLedger(path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, LedgerErrorCode::NotALedger);
        EXPECT_EQ(read.error().message.bytes,
                  Sjis("購入記録のファイルではないか、壊れています。\n") + Utf8ToSjisReplacing(path));
        const auto added = AddToLedger(path, Purchase(1, {1}));
        ASSERT_FALSE(added);
        EXPECT_EQ(added.error().code, LedgerErrorCode::NotALedger);
        // Compared after both the read and the add, so a write by either one shows here.
        EXPECT_EQ(ReadWholeFile(path), before);
    }
}

// Files fuzzing found read, written or both though they are no sound
// ledger: each is now refused by reading, adding and deleting alike, and
// keeps every byte (not even its journal mode changes).
class DamagedLedgerTest : public ::testing::TestWithParam<const char*>
{
protected:
    TemporaryFolder m_folder;
};

TEST_P(DamagedLedgerTest, IsRefusedAndNeverWritten)
{
    const auto fixture = ReadWholeFile(TestDataPath(GetParam()));
    ASSERT_TRUE(fixture);
    const std::string path = m_folder.PathOf("Numbers4Ledger.sqlite");
    // The calls work on a copy, so a write that should not happen cannot spoil the fixture for
    // later runs.
    ASSERT_TRUE(WriteFileAtomically(path, *fixture));
    const std::string refusal =
        Sjis("購入記録のファイルではないか、壊れています。\n") + Utf8ToSjisReplacing(path);

    const auto read = ReadLedger(path);
    ASSERT_FALSE(read) << read->records.size() << " records";
    EXPECT_EQ(read.error().code, LedgerErrorCode::NotALedger);
    EXPECT_EQ(read.error().message.bytes, refusal);
    // This purchase is within the limits, so the refusal can only come from the file.
    LedgerRecord purchase;
    purchase.firstDraw = 7100;
    purchase.lines.Append(PatternFromValue(1234));
    const auto added = AddToLedger(path, purchase);
    ASSERT_FALSE(added) << "added as " << *added;
    EXPECT_EQ(added.error().code, LedgerErrorCode::NotALedger);
    EXPECT_EQ(added.error().message.bytes, refusal);
    // The code must be NotALedger whatever the id, not UnknownRecord: the file is judged before
    // the record is looked for.
    for (const std::int64_t id : {1, 3, 17}) {
        const auto deleted = DeleteFromLedger(path, id);
        ASSERT_FALSE(deleted) << "record " << id;
        EXPECT_EQ(deleted.error().code, LedgerErrorCode::NotALedger);
    }
    EXPECT_EQ(ReadWholeFile(path), fixture);
}

// Each name is a file in the test data and becomes a test of its own; another damaged ledger is
// covered by adding its file and its name here.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedLedgerTest,
    ::testing::Values("ledger-draw-number-overflow.sqlite", "ledger-huge-draw-count.sqlite",
                      "ledger-negative-user-version.sqlite", "ledger-negative-user-version-fuzzed.sqlite",
                      "ledger-damaged-record-takes-add.sqlite", "ledger-malformed-takes-add.sqlite",
                      "ledger-malformed-takes-delete-min.sqlite", "ledger-failed-add-switches-to-wal.sqlite",
                      "ledger-damaged-accepted-out-of-order.sqlite",
                      "ledger-schema-damaged-accepted.sqlite"));

// A record another program wrote beyond what an add accepts is damage, even
// where narrowing it to an int would land inside the limits.
TEST_F(LedgerFileTest, ARecordBeyondTheLimitsOfAnAddIsDamage)
{
    // 4294967301 is 2^32 + 5 and 4294968296 is 2^32 + 1000, so cut to 32 bits they would pass as 5
    // units and draw 1000. Draw 999999999 is allowed alone, but two draws from it end at
    // 1000000000.
    for (const char* change : {"draw_count = 100", "units = 0", "units = 4294967301", "first_draw = 0",
                               "first_draw = 999999999, draw_count = 2", "play_type = 3", "lines = ''",
                               "lines = '123'", "first_draw = 4294968296"}) {
        SCOPED_TRACE(change);
        // Each change starts from a fresh ledger, or the damage of the round before would cause
        // the refusal. In the first round there is no file, and remove then just returns false.
        std::filesystem::remove(Path());
        ASSERT_TRUE(AddToLedger(Path(), Purchase(7000, {1234})));
        RunSql(Path(), std::string("UPDATE records SET ") + change + ";");
        const auto read = ReadLedger(Path());
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, LedgerErrorCode::NotALedger);
    }
}

// What the program never makes: a trigger would turn an add into something
// else, a key of two columns would make the id no row id.
TEST_F(LedgerFileTest, ASchemaTheProgramDidNotWriteIsDamage)
{
    for (const char* change :
         {"CREATE TRIGGER wipe AFTER INSERT ON records BEGIN DELETE FROM records; END;",
          "CREATE VIEW everything AS SELECT * FROM records;",
          "DROP TABLE records; CREATE TABLE records (id INTEGER, first_draw INTEGER, draw_count INTEGER,"
          " units INTEGER, play_type INTEGER, lines TEXT, recorded_at TEXT, note TEXT, plan_path TEXT,"
          " PRIMARY KEY (id, first_draw));",
          "ALTER TABLE records DROP COLUMN note;"}) {
        SCOPED_TRACE(change);
        std::filesystem::remove(Path());
        ASSERT_TRUE(AddToLedger(Path(), Purchase(7000, {1234})));
        RunSql(Path(), change);
        // Taken after the schema change, so the comparison covers only what the read and the add
        // do.
        const auto before = ReadWholeFile(Path());
        ASSERT_FALSE(ReadLedger(Path()));
        // The same purchase was accepted before the change, so only the schema can be the reason
        // for this refusal.
        ASSERT_FALSE(AddToLedger(Path(), Purchase(7000, {1234})));
        EXPECT_EQ(ReadWholeFile(Path()), before);
    }
}

TEST_F(LedgerFileTest, AnAddBeyondTheLimitsIsRefusedAndCreatesNothing)
{
    LedgerRecord lastDraws = Purchase(999'999'999, {1});
    // Two draws is the smallest overrun: the last would be 1,000,000,000, one past the limit.
    lastDraws.drawCount = 2;
    const auto added = AddToLedger(Path(), lastDraws);
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().code, LedgerErrorCode::RefusedRecord);
    EXPECT_EQ(added.error().message.bytes, Sjis("開催回は1から999999999までの数を入力してください。"));
    // The record is refused before the file is opened for writing, so no empty ledger is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(LedgerFileTest, ANewerProgramsFileIsReadOnly)
{
    ASSERT_TRUE(AddToLedger(Path(), Purchase(1, {1})));
    // One above the version 2 an add writes, with the tables left unchanged, so the version number
    // alone makes the file read-only.
    RunSql(Path(), "PRAGMA user_version = 3;");
    const auto contents = ReadLedger(Path());
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->records.size(), 1u);
    ASSERT_TRUE(contents->readOnlyNotice);
    // Only the start of the notice is compared.
    EXPECT_TRUE(contents->readOnlyNotice->bytes.starts_with(
        Sjis("購入記録のファイルは新しい版のKestrunで作られています。読み取りのみで開きます。")));
    const auto added = AddToLedger(Path(), Purchase(2, {2}));
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().code, LedgerErrorCode::NewerVersion);
    EXPECT_EQ(ReadLedger(Path())->records.size(), 1u);
}

// Records of both games come back with their game, in the order added; one
// id counts over both, and an id deleted is never given again.
TEST_F(LedgerFileTest, RecordsOfBothGamesKeepTheirGameAndShareTheIds)
{
    const std::vector<LedgerRecord> added{
        Purchase(7000, {1234}, PlayType::Box),
        Purchase(7000, {49, 33}, PlayType::Mini, Game::Numbers3),
        Purchase(7001, {19, 990}, PlayType::Set, Game::Numbers3),
        Purchase(7002, {5678}),
    };
    std::vector<LedgerRecord> expected;
    for (const LedgerRecord& record : added) {
        const auto id = AddToLedger(Path(), record);
        ASSERT_TRUE(id);
        expected.push_back(record);
        expected.back().id = *id;
    }
    EXPECT_EQ((std::vector<std::int64_t>{expected[0].id, expected[1].id, expected[2].id, expected[3].id}),
              (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(ReadLedger(Path())->records, expected);

    // These are the two highest ids, one from each game. Numbering from the highest id left would
    // give 3 again, so the 5 expected next shows that used ids are remembered.
    ASSERT_TRUE(DeleteFromLedger(Path(), 3));
    ASSERT_TRUE(DeleteFromLedger(Path(), 4));
    EXPECT_EQ(AddToLedger(Path(), Purchase(7003, {7}, PlayType::Straight, Game::Numbers3)), 5);
    EXPECT_EQ(AddToLedger(Path(), Purchase(7003, {7})), 6);
    const auto contents = ReadLedger(Path());
    ASSERT_TRUE(contents);
    std::vector<std::pair<std::int64_t, Game>> kept;
    for (const LedgerRecord& record : contents->records) {
        kept.emplace_back(record.id, record.game);
    }
    EXPECT_EQ(kept, (std::vector<std::pair<std::int64_t, Game>>{
                        {1, Game::Numbers4}, {2, Game::Numbers3}, {5, Game::Numbers3}, {6, Game::Numbers4}}));
}

// A ledger the program of version 1 wrote: records 1 and 2 kept, 3 deleted.
// Reading it changes nothing; the first change brings it to version 2 and
// keeps every record, and the deleted id stays unused.
TEST_F(LedgerFileTest, ALedgerOfVersion1MigratesWithoutLosingARecord)
{
    const auto fixture = ReadWholeFile(TestDataPath("ledger-version-1.sqlite"));
    ASSERT_TRUE(fixture);
    std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
    ASSERT_TRUE(WriteFileAtomically(Path(), *fixture));
    const auto before = ReadLedger(Path());
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->readOnlyNotice);
    ASSERT_EQ(before->records.size(), 2u);
    const LedgerRecord& box = before->records[0];
    EXPECT_EQ(box.id, 1);
    EXPECT_EQ(box.game, Game::Numbers4);
    EXPECT_EQ(box.playType, PlayType::Box);
    // The leading zero is part of the line; read as a plain number it would be 812.
    EXPECT_EQ(LinesField(box.lines), "0812");
    EXPECT_EQ((std::vector<int>{box.firstDraw, box.drawCount, box.units}), (std::vector<int>{1030, 3, 2}));
    EXPECT_EQ(box.note.bytes, "初回");
    EXPECT_EQ(before->records[1].id, 2);
    // Must come before the add below, which is what rewrites the file to version 2.
    EXPECT_EQ(ReadWholeFile(Path()), fixture);

    const auto added = AddToLedger(Path(), Purchase(7000, {49}, PlayType::Mini, Game::Numbers3));
    ASSERT_TRUE(added);
    // Not 3: that id was given and deleted under version 1, and the migration has to carry this
    // over although no remaining record shows it.
    EXPECT_EQ(*added, 4);
    const auto after = ReadLedger(Path());
    ASSERT_TRUE(after);
    ASSERT_EQ(after->records.size(), 3u);
    // Whole records are compared with those read before the migration, so a single changed field
    // fails.
    EXPECT_EQ(after->records[0], before->records[0]);
    EXPECT_EQ(after->records[1], before->records[1]);
    EXPECT_EQ(after->records[2].game, Game::Numbers3);
    sqlite3* handle = nullptr;
    // The version is read over a direct connection because the contents ReadLedger returns are
    // only checked for records and a notice.
    ASSERT_EQ(sqlite3_open(Path().c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA user_version;", -1, &version, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(version, 0), 2);
    sqlite3_finalize(version);
    sqlite3_close(handle);
}

// A ナンバーズ3 record is held to its own game: its play types and its
// lines' digits (three, or two for ミニ).
TEST_F(LedgerFileTest, ANumbers3RecordBeyondItsGameIsDamage)
{
    // The record is a box purchase of 123. Two digits would fit ミニ, but here '12' is one too few,
    // so the digits are checked against the play type as well as the game.
    for (const char* change : {"play_type = 4", "lines = '1234'", "lines = '12'", "play_type = 3"}) {
        SCOPED_TRACE(change);
        std::filesystem::remove(Path());
        ASSERT_TRUE(AddToLedger(Path(), Purchase(7000, {123}, PlayType::Box, Game::Numbers3)));
        // Records of this game are in a table of their own; the ナンバーズ4 tests change the one named
        // records.
        RunSql(Path(), std::string("UPDATE numbers3_records SET ") + change + ";");
        const auto read = ReadLedger(Path());
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, LedgerErrorCode::NotALedger);
    }
}

// Two programs adding at once wait for each other and lose nothing.
TEST_F(LedgerFileTest, WritersAtOnceLoseNothing)
{
    // Neither thread finds a file at the start, so creating the ledger is contended as well as
    // adding to it.
    constexpr int kEach = 40;
    std::vector<std::jthread> writers;
    std::atomic<int> failures = 0;
    for (int writer = 0; writer < 2; ++writer) {
        // The writer number is captured by value because the loop goes on changing it while the
        // thread runs. It keeps the draws apart: 1 to 40 for the first, 1001 to 1040 for the
        // second.
        writers.emplace_back([&, writer] {
            for (int k = 0; k < kEach; ++k) {
                // Failures are counted and not asserted here, since a fatal assertion would only
                // leave this lambda and not the test.
                if (!AddToLedger(Path(), Purchase(writer * 1000 + k + 1, {k}))) {
                    ++failures;
                }
            }
        });
    }
    // Destroying a jthread joins it, so both writers are done before the failures and the records
    // are counted.
    writers.clear();
    EXPECT_EQ(failures.load(), 0);
    const auto contents = ReadLedger(Path());
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->records.size(), 2u * kEach);
}

} // namespace
} // namespace kestrun
