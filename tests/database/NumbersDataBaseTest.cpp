/*
 * Fixes the bytes of the database file, the ways a load can fail, and the edits of the two lists
 * it holds, draw numbers and winning numbers paired by index. Golden cases are run both ways, as
 * saved bytes and as loaded lists; damaged, huge and random files then show what a load keeps and
 * how much memory it takes. A read failure replaces the lists with the complete pairs that were
 * found, while a path that cannot be opened leaves them as they were. File tests share a fixture
 * with its own folder, and the edit tests at the end work in memory.
 */
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PeakAllocation.h"
#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/RandomGenerator.h"
#include "core/file/FileAccess.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "database/NumbersDataBase.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Takes int so that values such as 0xFF can be written plainly; in a list of char they would be
// narrowing errors where char is signed. Zero bytes are kept, as the bytes are pushed one by one
// and no text end is looked for.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

CNumbersDataBase Database(Texts drawNumbers, Texts winningNumbers)
{
    CNumbersDataBase database;
    database.m_drawNumbers = std::move(drawNumbers);
    database.m_winningNumbers = std::move(winningNumbers);
    return database;
}

// A default std::expected<void, ...> stands for success, so whole results can be compared with it.
const std::expected<void, DatabaseError> kSucceeded;
// Damage: the file was read, but is not a database.
const DatabaseError kReadFailed{DatabaseErrorCode::ReadFailed, Sjis("データベースファイルの読み込みエラー")};

// A failure of the file system: the first line, then the file and the reason.
DatabaseError CannotOpen(const std::string& path, const char* reason)
{
    // The path is joined as it is; just the fixed texts are converted to Shift-JIS.
    return {DatabaseErrorCode::CannotOpen, Sjis("ファイルオープン失敗\n") + path + ": " + Sjis(reason)};
}

// For a save that breaks off while writing. A new file that cannot be created at all is reported
// by CannotOpen instead, as the test with the write-protected folder shows.
DatabaseError WriteFailed(const std::string& path, const char* reason)
{
    return {DatabaseErrorCode::WriteFailed, Sjis("エラー\n") + path + ": " + Sjis(reason)};
}

// Lowest byte first, whatever the byte order of the machine: 65535 gives FF FF 00 00, and
// 1,000,000 gives 40 42 0F 00.
std::string UInt32(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

// A list of `count` texts with the count in its long form.
std::string LongList(std::size_t count, const std::string& text)
{
    // FF FF in place of a 16-bit count announces that a 32-bit count follows. The long form is
    // used here for small counts too.
    std::string list = Bytes({0xFF, 0xFF}) + UInt32(static_cast<std::uint32_t>(count));
    list.reserve(list.size() + count * (1 + text.size()));
    for (std::size_t i = 0; i < count; ++i) {
        // One length byte per text, so `text` has to be shorter than 255 bytes: FF would start a
        // longer prefix.
        list.push_back(static_cast<char>(text.size()));
        list += text;
    }
    return list;
}

// The one-draw database: "1030" won by "0812".
const std::string kOneDrawFile =
    Bytes({0x01, 0x00, 0x04, '1', '0', '3', '0', 0x01, 0x00, 0x04, '0', '8', '1', '2'});

// Names each instantiated case after its `name` field.
struct CaseName {
    // A template, so that one naming object serves all the case types of this file that have a
    // `name`.
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& caseInfo) const
    {
        return caseInfo.param.name;
    }
};

// Each test works in a folder of its own, removed afterwards.
class DatabaseFileTest : public testing::Test
{
protected:
    std::string DatabasePath() const { return m_folder.PathOf(kDatabaseFileName); }
    // Writes the bytes past SaveDatabase, which makes it possible to set up files that no save
    // would produce.
    void WriteDatabaseFile(std::string_view bytes) const
    {
        std::ofstream file(DatabasePath(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the check brings a failed write to light here, not later as a puzzling
        // load result.
        ASSERT_TRUE(file.flush());
    }
    // The substitute text equals none of the expected contents, so an unreadable file fails the
    // comparison and does not end the run.
    std::string DatabaseFile() const { return ReadWholeFile(DatabasePath()).value_or("<unreadable>"); }
    // Shows whether a save or load left an additional file behind.
    std::size_t FilesInFolder() const { return m_folder.FileCount(); }

    TemporaryFolder m_folder;
};

// A database and its file, both ways.
struct GoldenCase {
    const char* name;
    Texts drawNumbers;
    Texts winningNumbers;
    std::string bytes;

    // GoogleTest uses this to describe the parameter. The name is enough, as some cases hold more
    // than 65,000 texts.
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

class GoldenFileTest : public DatabaseFileTest, public testing::WithParamInterface<GoldenCase>
{
};

TEST_P(GoldenFileTest, SavesExactlyTheseBytes)
{
    const CNumbersDataBase database = Database(GetParam().drawNumbers, GetParam().winningNumbers);
    ASSERT_EQ(database.SaveDatabase(DatabasePath()), kSucceeded);
    // EXPECT_TRUE on the comparison keeps a mismatch from printing both contents; the file of
    // Count65535 has 131,082 bytes.
    EXPECT_TRUE(DatabaseFile() == GetParam().bytes);
}

TEST_P(GoldenFileTest, LoadsTheListsWithoutErrorAndLeavesTheFileAsItIs)
{
    WriteDatabaseFile(GetParam().bytes);
    // Starts with a draw of its own, so a load that appended to the lists instead of replacing
    // them would fail.
    CNumbersDataBase database = Database({"999"}, {"9999"});
    ASSERT_EQ(database.LoadDatabase(DatabasePath()), kSucceeded);
    EXPECT_TRUE(database.m_drawNumbers == GetParam().drawNumbers);
    EXPECT_TRUE(database.m_winningNumbers == GetParam().winningNumbers);
    EXPECT_TRUE(DatabaseFile() == GetParam().bytes);
}

// Both lists of `count` empty texts, each stored as the single prefix byte 00.
GoldenCase EmptyTexts(const char* name, std::size_t count, const std::string& countBytes)
{
    // An empty text is one zero byte, so the list is its count followed by `count` zero bytes.
    // Both lists are equal, hence the same bytes twice.
    const std::string list = countBytes + std::string(count, '\0');
    return {name, Texts(count), Texts(count), list + list};
}

// The draw number is the text under test and the winning number stays short, so the prefix passed
// in is the part that varies in form.
GoldenCase OneDrawOfLength(const char* name, std::size_t length, const std::string& prefix)
{
    const std::string drawNumber(length, '7');
    return {name,
            {drawNumber},
            {"0812"},
            Bytes({0x01, 0x00}) + prefix + drawNumber + Bytes({0x01, 0x00, 0x04, '0', '8', '1', '2'})};
}

// The sizes sit on both sides of the points where a prefix changes its form. A length of 254 is
// the single byte FE; 255 would be FF, which is the marker, so it becomes FF and the 16-bit length
// FF 00. Counts behave alike one size up: 65534 is FE FF, while 65535 becomes the marker FF FF and
// the 32-bit count FF FF 00 00.
INSTANTIATE_TEST_SUITE_P(Files, GoldenFileTest,
                         testing::Values(GoldenCase{"Empty", {}, {}, Bytes({0x00, 0x00, 0x00, 0x00})},
                                         GoldenCase{"OneDraw", {"1030"}, {"0812"}, kOneDrawFile},
                                         OneDrawOfLength("Text254", 254, Bytes({0xFE})),
                                         OneDrawOfLength("Text255", 255, Bytes({0xFF, 0xFF, 0x00})),
                                         EmptyTexts("Count65534", 65534, Bytes({0xFE, 0xFF})),
                                         EmptyTexts("Count65535", 65535,
                                                    Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}))),
                         CaseName());

TEST_F(DatabaseFileTest, IgnoresTheBytesAfterTheSecondList)
{
    // The added bytes begin like a further list with a count of five. They must neither be read as
    // one nor make the file count as damaged.
    WriteDatabaseFile(kOneDrawFile + Bytes({0x05, 0x00, 0xFF, 'x'}));
    CNumbersDataBase database;
    ASSERT_EQ(database.LoadDatabase(DatabasePath()), kSucceeded);
    EXPECT_EQ(database.m_drawNumbers, Texts{"1030"});
    EXPECT_EQ(database.m_winningNumbers, Texts{"0812"});
}

TEST_F(DatabaseFileTest, FirstLoadReportsTheReadFailureAndCreatesNoFile)
{
    CNumbersDataBase database = Database({"1029"}, {"1234"});
    // A missing file in an existing folder is a read failure and empties the lists. A missing
    // folder, in the next test, is a failure to open and leaves them alone.
    EXPECT_EQ(database.LoadDatabase(DatabasePath()), std::unexpected(kReadFailed));
    EXPECT_FALSE(fs::exists(DatabasePath()));
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_TRUE(database.m_drawNumbers.empty());
    EXPECT_TRUE(database.m_winningNumbers.empty());

    // The first save creates it.
    ASSERT_EQ(database.SaveDatabase(DatabasePath()), kSucceeded);
    // Two empty lists are two 16-bit counts of zero.
    EXPECT_EQ(DatabaseFile(), Bytes({0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DatabaseFileTest, FileThatCannotBeOpenedLeavesTheListsAsTheyWere)
{
    CNumbersDataBase database = Database({"1030"}, {"0812"});
    const std::string inMissingFolder = (m_folder.Path() / "missing" / kDatabaseFileName).string();
    // The folder's own path stands for a name that exists but is not a file. It gets a reason of
    // its own in the message.
    const std::string folder = m_folder.Path().string();
    EXPECT_EQ(database.LoadDatabase(inMissingFolder),
              std::unexpected(CannotOpen(inMissingFolder, "ファイルまたはフォルダーが見つかりません。")));
    EXPECT_EQ(database.LoadDatabase(folder),
              std::unexpected(CannotOpen(folder, "ファイルではなくフォルダーです。")));
    EXPECT_EQ(database.m_drawNumbers, Texts{"1030"});
    EXPECT_EQ(database.m_winningNumbers, Texts{"0812"});
    EXPECT_EQ(database.SaveDatabase(inMissingFolder),
              std::unexpected(CannotOpen(inMissingFolder, "ファイルまたはフォルダーが見つかりません。")));
}

TEST_F(DatabaseFileTest, FailedSaveKeepsTheOldFileByteForByteAndSaysWhy)
{
    ASSERT_EQ(Database({"1030"}, {"0812"}).SaveDatabase(DatabasePath()), kSucceeded);
    const CNumbersDataBase larger = Database({"1030", "1031"}, {"0812", "4567"});
    // The write function is passed in, so a full disk can be acted out at a point of the test's
    // choosing.
    EXPECT_EQ(larger.SaveDatabase(DatabasePath(), WriteFailingAfter(5)),
              std::unexpected(WriteFailed(DatabasePath(), "ディスクの空き容量が不足しています。")));
    // The old bytes survive only if the new content is written somewhere else first and put in
    // place when complete. The count of one file shows that the unfinished one was removed.
    EXPECT_EQ(DatabaseFile(), kOneDrawFile);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The database opens fine; only the new file cannot be created beside it.
TEST_F(DatabaseFileTest, WriteProtectedFolderLoadsButCannotTakeTheNewFile)
{
    WriteDatabaseFile(kOneDrawFile);
    const WriteProtection protection(m_folder.Path());
    CNumbersDataBase database;
    ASSERT_EQ(database.LoadDatabase(DatabasePath()), kSucceeded);
    database.InsertDraw("1031", "1111");
    // The message names the database, the path the user knows, although what could not be created
    // is the new file beside it.
    EXPECT_EQ(database.SaveDatabase(DatabasePath()),
              std::unexpected(CannotOpen(DatabasePath(), "アクセスが拒否されました。")));
    EXPECT_EQ(DatabaseFile(), kOneDrawFile);
}

TEST_F(DatabaseFileTest, LoadLeavesTheStatisticsUntouched)
{
    WriteDatabaseFile(kOneDrawFile);
    CNumbersDataBase database;
    database.m_appearanceCount = {3, 4};
    database.m_cycle = {2.5};
    database.m_transitionBest3 = {{7, 8, 9}};
    // The file holds the two lists and nothing else, so a load has no values for the statistics.
    // They go on describing the earlier lists until they are worked out again.
    ASSERT_EQ(database.LoadDatabase(DatabasePath()), kSucceeded);
    EXPECT_EQ(database.m_appearanceCount, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(database.m_cycle, std::vector<double>{2.5});
    EXPECT_EQ(database.m_transitionBest3, (std::vector<TransitionBest3Record>{{7, 8, 9}}));
}

// A damaged file and the lists a load keeps from it.
struct DamagedCase {
    const char* name;
    std::string bytes;
    Texts drawNumbers;
    Texts winningNumbers;

    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFileTest : public DatabaseFileTest, public testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedFileTest, KeepsTheCompletePairsAndReportsTheReadFailure)
{
    WriteDatabaseFile(GetParam().bytes);
    // The draw set beforehand must be gone even though the load fails; what stays is taken from
    // the file alone.
    CNumbersDataBase database = Database({"999"}, {"9999"});
    EXPECT_EQ(database.LoadDatabase(DatabasePath()), std::unexpected(kReadFailed));
    EXPECT_EQ(database.m_drawNumbers, GetParam().drawNumbers);
    EXPECT_EQ(database.m_winningNumbers, GetParam().winningNumbers);
}

// A draw is kept when both of its texts are complete. In SecondListCutShort the second winning
// number announces three bytes and two are left, so 1031 is dropped with it and the pair 1030 and
// 0812 remains. In MoreDrawsThanWinningNumbers 1031 has no partner at all. Where the second list
// is missing, or its count exceeds what the remaining bytes can hold, no pair is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    testing::Values(
        // 16 draws announced, 5 bytes left.
        DamagedCase{"CountLargerThanFile", Bytes({0x10, 0x00, 0x04, '1', '0', '3', '0'}), {}, {}},
        // 4,294,967,295 draws announced, 4 bytes left.
        DamagedCase{"GiantCount", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 'a', 'b', 0x00}), {}, {}},
        // Five winning numbers announced, three bytes left.
        DamagedCase{"CountLargerThanTextsPresent",
                    Bytes({0x01, 0x00, 0x04, '1', '0', '3', '0', 0x05, 0x00, 0x00, 0x00}),
                    {},
                    {}},
        DamagedCase{"NoSecondList", Bytes({0x01, 0x00, 0x04, '1', '0', '3', '0'}), {}, {}},
        DamagedCase{"SecondCountCutShort", Bytes({0x01, 0x00, 0x04, '1', '0', '3', '0', 0x01}), {}, {}},
        DamagedCase{"SecondListCutShort",
                    Bytes({0x02, 0x00, 0x04, '1', '0', '3', '0', 0x04, '1', '0', '3', '1', // draws
                           0x02, 0x00, 0x04, '0', '8', '1', '2', 0x03, '0', '9'}),         // winning, cut
                    {"1030"},
                    {"0812"}},
        DamagedCase{"MoreDrawsThanWinningNumbers",
                    Bytes({0x02, 0x00, 0x04, '1', '0', '3', '0', 0x04, '1', '0', '3', '1', // draws
                           0x01, 0x00, 0x04, '0', '8', '1', '2'}),                         // winning
                    {"1030"},
                    {"0812"}},
        DamagedCase{
            "TextLengthBeyond31Bits", Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}), {}, {}},
        DamagedCase{"Utf16LoneSurrogate",
                    Bytes({0x02, 0x00, 0x04, '1', '0', '3', '0', 0xFF, 0xFE, 0xFF, 0x01, 0x00, 0xD8}),
                    {},
                    {}}),
    CaseName());

// The winning-number list is one longer than the draw list: the extra number
// must never become a draw, not even after the next add.
TEST_F(DatabaseFileTest, UnequalListsLoadAsDamageAndTheNextAddPairsNoEmptyText)
{
    const auto fixture = ReadWholeFile(TestDataPath("db-unequal-lists.dat"));
    ASSERT_TRUE(fixture);
    WriteDatabaseFile(*fixture);
    CNumbersDataBase database;
    EXPECT_EQ(database.LoadDatabase(DatabasePath()), std::unexpected(kReadFailed));
    EXPECT_EQ(database.m_drawNumbers, Texts{"6000"});
    EXPECT_EQ(database.m_winningNumbers, Texts{"1234"});

    // The result is 1 because the surplus winning number went with the load. Had it stayed, 6001
    // would have been paired with it or the lists would still differ in length.
    EXPECT_EQ(database.InsertDraw("6001", "1111"), 1u);
    ASSERT_EQ(database.SaveDatabase(DatabasePath()), kSucceeded);
    CNumbersDataBase reloaded;
    // Loading without an error proves that the saved file has lists of equal length again.
    ASSERT_EQ(reloaded.LoadDatabase(DatabasePath()), kSucceeded);
    EXPECT_EQ(reloaded.m_drawNumbers, (Texts{"6000", "6001"}));
    EXPECT_EQ(reloaded.m_winningNumbers, (Texts{"1234", "1111"}));
}

// A million draws is the most a file may announce; one more is damage.
TEST_F(DatabaseFileTest, AMillionDrawsLoadAndOneMoreIsDamage)
{
    // An empty text costs one byte, which keeps the file at 2,000,012 bytes, the six bytes of each
    // long count included.
    WriteDatabaseFile(LongList(1'000'000, "") + LongList(1'000'000, ""));
    CNumbersDataBase database;
    ASSERT_EQ(database.LoadDatabase(DatabasePath()), kSucceeded);
    EXPECT_EQ(database.DrawCount(), 1'000'000u);

    WriteDatabaseFile(LongList(1'000'001, "") + LongList(1'000'001, ""));
    EXPECT_EQ(database.LoadDatabase(DatabasePath()), std::unexpected(kReadFailed));
    // Too high a count keeps nothing, unlike a list that is cut short: the file is refused before
    // its texts are used, and the million draws loaded just before are gone too.
    EXPECT_EQ(database.DrawCount(), 0u);
}

struct MemoryCase {
    const char* name;
    // A function and not the bytes themselves, so the large file is built when its test runs and
    // not while the suites are being registered.
    std::string (*bytes)();
    // Whether the load has to succeed; the memory limit applies either way.
    bool loads;
    std::size_t multipleOfFile; // the memory a load may hold, in file sizes

    friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
};

class LoadMemoryTest : public DatabaseFileTest, public testing::WithParamInterface<MemoryCase>
{
};

TEST_P(LoadMemoryTest, StaysWithinASmallMultipleOfTheFile)
{
    const std::string bytes = GetParam().bytes();
    WriteDatabaseFile(bytes);
    CNumbersDataBase database;
    // Created after the file has been built and written, so that the preparations of the test do
    // not count towards the peak of the load.
    const PeakAllocation peak;
    EXPECT_EQ(database.LoadDatabase(DatabasePath()).has_value(), GetParam().loads);
    // The limit is a multiple of the file size, so memory may depend on the bytes that are there
    // but not on a count that the file merely announces.
    EXPECT_LE(peak.Bytes(), GetParam().multipleOfFile * bytes.size());
}

// A count of 32 MiB minus 6, one byte per empty text and six bytes for the long count make exactly
// 32 MiB. The count is truthful but far above the limit of a million, so at most twice the file
// may be used before it is refused. MillionDraws comes to 10,000,012 bytes and two million
// strings; its factor of 8 allows about 80 million bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadMemoryTest,
    testing::Values(
        // 32 MiB of empty texts, every one announced: damage, and no more
        // memory than the file itself.
        MemoryCase{"EmptyTexts32MiB", [] { return LongList(32 * 1024 * 1024 - 6, ""); }, false, 2},
        // The largest real database: each text of five bytes in the file is
        // one string of its own in memory.
        MemoryCase{"MillionDraws", [] { return LongList(1'000'000, "1030") + LongList(1'000'000, "0812"); },
                   true, 8}),
    CaseName());

TEST_F(DatabaseFileTest, GarbageNeverHoldsMoreEntriesThanTheFileHasBytes)
{
    // The fixed seed gives the same files on each run, so a failure can be repeated.
    RandomGenerator random(20240601);
    for (int round = 0; round < 300; ++round) {
        std::string garbage(random.Index(64), '\0');
        for (char& byte : garbage) {
            byte = static_cast<char>(random.Next());
        }
        WriteDatabaseFile(garbage);
        CNumbersDataBase database;
        // The result is dropped because random bytes may well form a database: a file that starts
        // with four zero bytes is an empty one. What counts is the state of the lists.
        static_cast<void>(database.LoadDatabase(DatabasePath()));
        // A stored text takes at least its prefix byte, so there cannot be more entries than
        // bytes.
        EXPECT_LE(database.m_drawNumbers.size() + database.m_winningNumbers.size(), garbage.size());
        EXPECT_EQ(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    }
}

TEST_F(DatabaseFileTest, RandomDatabaseSurvivesSaveAndLoad)
{
    RandomGenerator random(7);
    CNumbersDataBase saved;
    int drawNumber = 1;
    for (int i = 0; i < 3000; ++i) {
        drawNumber += 1 + random.Next() % 3;
        saved.m_drawNumbers.push_back(Format("%d", drawNumber));
        // Any bytes but zero, with lengths on both sides of the 1-byte prefix.
        std::string winning(random.Index(300), '\0');
        for (char& byte : winning) {
            byte = static_cast<char>(1 + random.Next() % 255);
        }
        // These texts are nothing like four digits. The database stores whatever text it is given;
        // the form of a winning number is checked before an edit, not here.
        saved.m_winningNumbers.push_back(winning);
    }
    ASSERT_EQ(saved.SaveDatabase(DatabasePath()), kSucceeded);
    CNumbersDataBase loaded;
    ASSERT_EQ(loaded.LoadDatabase(DatabasePath()), kSucceeded);
    // Compared inside EXPECT_TRUE to keep 3,000 texts, many of them unprintable, out of the
    // output.
    EXPECT_TRUE(loaded.m_drawNumbers == saved.m_drawNumbers);
    EXPECT_TRUE(loaded.m_winningNumbers == saved.m_winningNumbers);
}

TEST(NumbersDataBaseTest, FindDrawMatchesTheTextNotTheValue)
{
    const CNumbersDataBase database =
        Database({"1029", "01030", "1030", "1031", "1030"}, {"0000", "1111", "2222", "3333", "4444"});
    struct Case {
        const char* drawNumber;
        std::optional<std::size_t> index;
    };
    // "1030" is found at 2, past the "01030" at 1, and the first of two equal texts wins over the
    // one at 4. A search by value, as FindSameDraw does it, would stop at 1.
    const Case cases[] = {
        {"1030", 2}, {"01030", 1}, {"1031", 3}, {"1029", 0}, {"1032", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(database.FindDraw(c.drawNumber), c.index) << c.drawNumber;
    }
}

struct InsertCase {
    const char* name;
    Texts drawNumbers;
    const char* newDrawNumber;
    // The position the new draw must take, in both lists, and the value InsertDraw must return.
    std::size_t index;

    friend void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
};

class InsertDrawTest : public testing::TestWithParam<InsertCase>
{
};

TEST_P(InsertDrawTest, GoesInFrontOfTheFirstGreaterDrawNumber)
{
    const InsertCase& c = GetParam();
    Texts winningNumbers;
    for (const std::string& drawNumber : c.drawNumbers) {
        // Each winning number is named after its draw, so the two lists slipping against each
        // other would show.
        winningNumbers.push_back("w" + drawNumber);
    }
    CNumbersDataBase database = Database(c.drawNumbers, winningNumbers);

    EXPECT_EQ(database.InsertDraw(c.newDrawNumber, "new"), c.index);

    Texts expectedDraws = c.drawNumbers;
    // The expected lists are the old ones with one entry put in at the same index, which also
    // checks that nothing else was moved, dropped or sorted.
    expectedDraws.insert(expectedDraws.begin() + static_cast<std::ptrdiff_t>(c.index), c.newDrawNumber);
    winningNumbers.insert(winningNumbers.begin() + static_cast<std::ptrdiff_t>(c.index), "new");
    EXPECT_EQ(database.m_drawNumbers, expectedDraws);
    EXPECT_EQ(database.m_winningNumbers, winningNumbers);
}

// The place is found by value, so "01030" reads as 1030 and goes behind the equal 1030, in front
// of 1032, at index 2. "abc" has no digits, reads as 0 and goes first. InsertDraw accepts a draw
// number that is already there; refusing duplicates is left to AddCheckedDraw.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertDrawTest,
    testing::Values(InsertCase{"BetweenTwo", {"1029", "1030", "1032"}, "1031", 2},
                    InsertCase{"Appended", {"1029", "1030", "1032"}, "1040", 3},
                    InsertCase{"AfterAnEqualValue", {"1029", "1030", "1032"}, "1030", 2},
                    InsertCase{"EqualValueOtherText", {"1029", "1030", "1032"}, "01030", 2},
                    InsertCase{"First", {"1029", "1030", "1032"}, "1000", 0},
                    InsertCase{"NoDigitsReadAsZero", {"1029", "1030", "1032"}, "abc", 0},
                    InsertCase{"IntoEmpty", {}, "1", 0},
                    // A replaced draw left the list out of order: the first greater one wins.
                    InsertCase{"OutOfOrder", {"1029", "1050", "1030"}, "1040", 1}),
    CaseName());

TEST(NumbersDataBaseTest, ReplaceDrawOverwritesInPlaceWithoutSorting)
{
    CNumbersDataBase database = Database({"1029", "1030", "1032"}, {"0000", "1111", "2222"});
    // 1040 stays in front of 1030 and 1032. After a replacement the list may be out of order, so
    // code that reads it cannot take the last entry for the greatest.
    database.ReplaceDraw(0, "1040", "4040");
    EXPECT_EQ(database.m_drawNumbers, (Texts{"1040", "1030", "1032"}));
    EXPECT_EQ(database.m_winningNumbers, (Texts{"4040", "1111", "2222"}));
}

TEST(NumbersDataBaseTest, EditsOfUnequalListsPairNoDrawWithAnEmptyText)
{
    CNumbersDataBase shortWinning = Database({"1", "2", "3"}, {"1111"});
    // The longer list is cut to the shorter one before the draw goes in: 2 and 3 have no winning
    // number and are dropped, so 4 lands at index 1 beside 4444. Without the cut it would be put
    // behind 3 while its winning number sat at another index.
    EXPECT_EQ(shortWinning.InsertDraw("4", "4444"), 1u);
    EXPECT_EQ(shortWinning.m_drawNumbers, (Texts{"1", "4"}));
    EXPECT_EQ(shortWinning.m_winningNumbers, (Texts{"1111", "4444"}));

    CNumbersDataBase shortDraws = Database({"1"}, {"1111", "2222"});
    // A replacement cuts the lists as well, although it touches index 0 alone: the 2222 without a
    // draw is gone afterwards.
    shortDraws.ReplaceDraw(0, "2", "2223");
    EXPECT_EQ(shortDraws.m_drawNumbers, Texts{"2"});
    EXPECT_EQ(shortDraws.m_winningNumbers, Texts{"2223"});
}

} // namespace
} // namespace kestrun
