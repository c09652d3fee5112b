/*
 * Checks the way of a history file from its bytes to the stored database and back. Reading turns
 * bytes into rows and a list of unreadable lines, merging puts the rows into a database and its
 * details, and the import does both through a store that saves the files; the export writes them
 * out again. The first tests feed small tables to one step at a time. Those on the fixture use
 * real files in a temporary folder, among them the whole bundled histories, and also cover a
 * failed save, a second program and downloaded draws.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "database/ResultsUpdate.h"

namespace kestrun {
namespace {

using Prizes = PerCategory<std::optional<std::int64_t>>;
using Winners = PerCategory<std::optional<std::int64_t>>;

// Draw 97 of 1994 with all four prizes, as every layout below writes it.
const DrawDetails kDraw97{"1994-10-21", Prizes{1516600, 126300, 821400, 63100}};

// Takes the details by value, so kDraw97 can serve as a base without being changed. Passing {} as
// details gives a draw of which only winners or sales are known.
DrawDetails WithWinnersAndSales(DrawDetails details, const Winners& winners,
                                std::optional<std::int64_t> sales)
{
    details.winners = winners;
    details.sales = sales;
    return details;
}

// The byte order mark is a literal of its own because a hex escape runs on as long as hex digits
// follow: joined to the text, \xBF would swallow the d of draw_no.
const std::string kOldHeader = "\xEF\xBB\xBF"
                               "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,straight_payout,"
                               "box_payout,set_straight_payout,set_box_payout\n";
// The eleven columns of the short header, then four of winners and one of sales.
const std::string kHeaderWithWinnersAndSales =
    "\xEF\xBB\xBF"
    "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,straight_payout,box_payout,"
    "set_straight_payout,set_box_payout,straight_winners,box_winners,set_straight_winners,set_box_winners,"
    "sales\n";

struct Layout {
    // Becomes part of the test's name, so it must be unique in its suite and made of letters,
    // digits or underscores.
    std::string name;
    std::string bytes;
};

// Leaves out the digit columns, so the winning number has to be complete by itself. The separator
// is the only thing that differs between the comma and the tab layout.
std::string EnglishRows(char separator)
{
    const std::string s(1, separator);
    return "draw_no" + s + "draw_date" + s + "winning_number" + s + "straight_payout" + s + "box_payout" + s +
           "set_straight_payout" + s + "set_box_payout\n97" + s + "1994-10-21" + s + "0097" + s + "1516600" +
           s + "126300" + s + "821400" + s + "63100\n";
}

// The prizes are quoted because they contain the separator. Reading has to strip the marks around
// the draw number and its zeros, the thousands separators and the yen sign: 第0097回 becomes 97 and
// "1,516,600円" becomes 1516600.
const std::string kJapanese =
    "回号,抽せん日,当せん番号,ストレート,ボックス,セットストレート,セットボックス\n"
    "第0097回,1994/10/21,0097,\"1,516,600円\",\"126,300円\",\"821,400円\",\"63,100円\"\n";

class LayoutTest : public ::testing::TestWithParam<Layout>
{
};

TEST_P(LayoutTest, ReadsDrawWinningNumberDateAndPrizes)
{
    const auto table = ReadHistoryTable(GetParam().bytes);
    ASSERT_TRUE(table) << table.error().bytes;
    ASSERT_EQ(table->rows.size(), 1U);
    EXPECT_TRUE(table->unreadable.empty());
    EXPECT_EQ(table->rows[0].line, 2U);
    EXPECT_EQ(table->rows[0].drawNumber, "97");
    // Unlike the draw number, the winning number keeps its leading zeros. In the spreadsheet
    // layout its column says only 97, and 0097 comes from the digit columns 0, 0, 9, 7.
    EXPECT_EQ(table->rows[0].winningNumber, "0097");
    EXPECT_EQ(table->rows[0].details, kDraw97);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutTest,
    ::testing::Values(Layout{"Utf8WithMark", "\xEF\xBB\xBF" + EnglishRows(',')},
                      Layout{"Utf8WithoutMark", EnglishRows(',')}, Layout{"Tabs", EnglishRows('\t')},
                      Layout{"JapaneseUtf8", kJapanese}, Layout{"JapaneseShiftJis", Sjis(kJapanese)},
                      // Columns in another order, a column of no interest,
                      // quotes, CR LF and the digit columns of a spreadsheet
                      // that dropped the leading zeros.
                      Layout{"QuotedCrLfDigits",
                             "\"set_box_payout\",note,digit1,digit2,digit3,digit4,winning_number,"
                             "draw_no,draw_date,straight_payout,box_payout,set_straight_payout\r\n"
                             "63100,\"a, \"\"b\"\"\",0,0,9,7,97,97,1994-10-21,1516600,126300,"
                             "821400\r\n"},
                      Layout{"JapaneseDate", "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                                             "set_straight_payout,set_box_payout\n"
                                             "97,1994年10月21日,0097,1516600,126300,821400,63100\n"}),
    [](const auto& param) { return param.param.name; });

// A ナンバーズ3 draw in each layout: three digits and the ミニ prize.
const DrawDetails kNumbers3Draw97{"1994-10-21", Prizes{89100, 14800, 52000, 7400, 8900}};
// One column more than the other game's layout, the ミニ prize, and prizes both with and without
// quotes.
const std::string kNumbers3Japanese =
    "回号,抽せん日,当せん番号,ストレート,ボックス,セットストレート,セットボックス,ミニ\n"
    "第97回,1994/10/21,097,\"89,100円\",\"14,800円\",\"52,000円\",7400円,8900円\n";

class Numbers3LayoutTest : public ::testing::TestWithParam<Layout>
{
};

TEST_P(Numbers3LayoutTest, ReadsThreeDigitsAndTheMiniPrize)
{
    // The game decides how many digits a winning number has; the calls without it read four.
    const auto table = ReadHistoryTable(GetParam().bytes, Game::Numbers3);
    ASSERT_TRUE(table) << table.error().bytes;
    ASSERT_EQ(table->rows.size(), 1U);
    EXPECT_TRUE(table->unreadable.empty());
    EXPECT_EQ(table->rows[0].winningNumber, "097");
    // Prizes and date are compared apart from the rest because one of the layouts also has a
    // column of ミニ winners, which would make the whole details differ from the constant.
    EXPECT_EQ(table->rows[0].details.prizes, kNumbers3Draw97.prizes);
    EXPECT_EQ(table->rows[0].details.date, kNumbers3Draw97.date);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Numbers3LayoutTest,
    ::testing::Values(Layout{"JapaneseUtf8", kNumbers3Japanese},
                      Layout{"JapaneseShiftJis", Sjis(kNumbers3Japanese)},
                      Layout{"EnglishTabsWithWinners",
                             "draw_no\tdraw_date\twinning_number\tdigit1\tdigit2\tdigit3\tstraight_payout\t"
                             "box_payout\tset_straight_payout\tset_box_payout\tmini_payout\tmini_winners\n"
                             "97\t1994-10-21\t97\t0\t9\t7\t89100\t14800\t52000\t7400\t8900\t412\n"}),
    [](const auto& param) { return param.param.name; });

struct Refusal {
    std::string name;
    std::string bytes;
    // Written in UTF-8 and converted to Shift-JIS for the comparison.
    std::string reason; // the whole file's, or its one row's
};

class RefusalTest : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(RefusalTest, NamesTheReason)
{
    const auto table = ReadHistoryTable(GetParam().bytes);
    // A refused file gives an error; a refused row gives a table without rows and one unreadable
    // line. The cases of both kinds share this test, which checks the reason in whichever place it
    // appears.
    if (!table) {
        EXPECT_EQ(table.error().bytes, Sjis(GetParam().reason));
        return;
    }
    EXPECT_TRUE(table->rows.empty());
    ASSERT_EQ(table->unreadable.size(), 1U);
    EXPECT_EQ(table->unreadable[0].line, 2U);
    EXPECT_EQ(table->unreadable[0].reason.bytes, Sjis(GetParam().reason));
}

// The binary case passes its length, 16, because the bytes contain zeros: without it the string
// would end after the first eight. The cases on units show that each kind of column has its own
// rules: 円 is refused for winners, and 該当なし, which means zero for prizes and winners, is refused
// for sales.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusalTest,
    ::testing::Values(
        Refusal{"Empty", "", "ファイルが空です。"},
        Refusal{"NoHeader", "1,1994-10-07,1149\n", "見出しの行に開催回と当選番号の列がありません。"},
        Refusal{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                "テキストファイルではありません。"},
        Refusal{"NeitherUtf8NorShiftJis", "draw_no,winning_number\n1,\xFF\xFE\n",
                "文字コードを判別できません。"},
        Refusal{"FiveDigits", "draw_no,winning_number\n1,11490\n", "当選番号が正しくありません。"},
        Refusal{"ThreeDigits", "draw_no,winning_number\n1,149\n", "当選番号が正しくありません。"},
        Refusal{"DigitsDisagree", "draw_no,winning_number,digit1,digit2,digit3,digit4\n1,1148,1,1,4,9\n",
                "当選番号と各桁の数字が一致しません。"},
        Refusal{"DrawNotANumber", "draw_no,winning_number\n1a,1149\n", "開催回が正しくありません。"},
        Refusal{"DrawZero", "draw_no,winning_number\n0,1149\n", "開催回が正しくありません。"},
        Refusal{"BadDate", "draw_no,draw_date,winning_number\n1,1994-13-07,1149\n",
                "抽せん日が正しくありません。"},
        Refusal{"BadPrize", "draw_no,winning_number,straight_payout\n1,1149,12x\n",
                "賞金が正しくありません。"},
        Refusal{"BadWinners", "draw_no,winning_number,set_box_winners\n1,1149,3x\n",
                "口数が正しくありません。"},
        Refusal{"WinnersInYen", "draw_no,winning_number,straight_winners\n1,1149,5円\n",
                "口数が正しくありません。"},
        Refusal{"BadSales", "draw_no,winning_number,sales\n1,1149,12.5\n", "販売実績額が正しくありません。"},
        Refusal{"SalesOfNobody", "draw_no,winning_number,sales\n1,1149,該当なし\n",
                "販売実績額が正しくありません。"}),
    [](const auto& param) { return param.param.name; });

TEST(HistoryTableTest, NoWinnersIsZeroYenAndAnEmptyPrizeIsUnknown)
{
    const auto table =
        ReadHistoryTable(Sjis("回号,当せん番号,ストレート,ボックス\n第1249回,5555,279700円,該当なし\n"
                              "1250,1234,,\n"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2U);
    // 該当なし is a known zero, while the two set prizes have no column in this file and stay unknown.
    // Mixing up the two would let a merge fill in a prize that is known to be zero.
    EXPECT_EQ(table->rows[0].details.prizes, (Prizes{279700, 0, std::nullopt, std::nullopt}));
    // Two empty prize fields and no date leave nothing known about the draw.
    EXPECT_TRUE(table->rows[1].details.IsEmpty());
}

struct WinnersAndSalesText {
    std::string name;
    std::string winners; // the box column's
    std::string sales;
    // nullopt stands for not known, which is different from 0, nobody having won.
    std::optional<std::int64_t> expectedWinners;
    std::optional<std::int64_t> expectedSales;
};

class WinnersAndSalesTextTest : public ::testing::TestWithParam<WinnersAndSalesText>
{
};

TEST_P(WinnersAndSalesTextTest, ReadsLikeThePrizes)
{
    // Both fields are quoted so that a text such as 1,234口 stays one field in spite of its comma.
    const auto table = ReadHistoryTable("draw_no,winning_number,box_winners,sales\n1,1149,\"" +
                                        GetParam().winners + "\",\"" + GetParam().sales + "\"\n");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 1U);
    const DrawDetails& details = table->rows[0].details;
    // The table has only the box column, so the second value alone can be set.
    EXPECT_EQ(details.winners,
              (Winners{std::nullopt, GetParam().expectedWinners, std::nullopt, std::nullopt}));
    EXPECT_EQ(details.sales, GetParam().expectedSales);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WinnersAndSalesTextTest,
    ::testing::Values(WinnersAndSalesText{"Digits", "12", "123456800", 12, 123456800},
                      WinnersAndSalesText{"SeparatorsAndUnits", "1,234口", "1,234,567,800円", 1234,
                                          1234567800},
                      WinnersAndSalesText{"NobodyWon", "該当なし", "98765400", 0, 98765400},
                      WinnersAndSalesText{"NotKnown", "", "", std::nullopt, std::nullopt}),
    [](const auto& param) { return param.param.name; });

struct ExportedText {
    std::string name;
    // The rows' line numbers are 0 in the cases below, as these rows were not read from a file;
    // the text does not depend on them.
    std::vector<HistoryRow> rows;
    std::string text;
};

class HistoryFileTextTest : public ::testing::TestWithParam<ExportedText>
{
};

TEST_P(HistoryFileTextTest, AddsTheWinnersAndSalesColumnsOnlyWhenARowHasOne)
{
    // The columns are chosen for the file as a whole: a single row with sales also gives the row
    // of draw 97 five empty fields at its end, so that the rows stay as wide as the header.
    EXPECT_EQ(HistoryFileText(GetParam().rows), Utf8Text{GetParam().text});
}

// The digit columns are taken from the winning number, 0171 giving 0,1,7,1. In the last case the
// winners end in 0,12,,3 and an empty field: zero is written out, an unknown number is left empty,
// and so are the sales.
INSTANTIATE_TEST_SUITE_P(
    Rows, HistoryFileTextTest,
    ::testing::Values(ExportedText{"PrizesOnly",
                                   {{0, "97", "0097", kDraw97}, {0, "98", "0171", {}}},
                                   kOldHeader + "97,1994-10-21,0097,0,0,9,7,1516600,126300,821400,63100\n"
                                                "98,,0171,0,1,7,1,,,,\n"},
                      ExportedText{"OneRowWithSales",
                                   {{0, "97", "0097", kDraw97},
                                    {0, "98", "0171", WithWinnersAndSales({}, {}, 123456800)}},
                                   kHeaderWithWinnersAndSales +
                                       "97,1994-10-21,0097,0,0,9,7,1516600,126300,821400,63100,,,,,\n"
                                       "98,,0171,0,1,7,1,,,,,,,,,123456800\n"},
                      ExportedText{"OneRowWithWinners",
                                   {{0, "98", "0171",
                                     WithWinnersAndSales({}, Winners{0, 12, std::nullopt, 3}, std::nullopt)}},
                                   kHeaderWithWinnersAndSales + "98,,0171,0,1,7,1,,,,,0,12,,3,\n"}),
    [](const auto& param) { return param.param.name; });

CNumbersDataBase Database(std::vector<std::string> draws, std::vector<std::string> winning)
{
    // Fills the lists directly, so that a number such as 01033 stays written as given.
    CNumbersDataBase database;
    database.m_drawNumbers = std::move(draws);
    database.m_winningNumbers = std::move(winning);
    return database;
}

TEST(MergeHistoryTest, AddsInOrderSkipsTheSameAndListsConflictsAndDuplicates)
{
    CNumbersDataBase database = Database({"1030", "01033"}, {"0812", "3333"});
    DrawDetailsStore details;
    const auto table = ReadHistoryTable("draw_no,draw_date,winning_number\n"
                                        "1031,2001-01-01,1111\n" // new, in between
                                        "1033,2001-01-04,3333\n" // stored as "01033": its date is filled in
                                        "1030,,9999\n"           // conflict
                                        "1040,,4444\n"           // new, at the end
                                        "1031,,1111\n"           // the same row again
                                        "1031,,2222\n"           // a later different row
                                        "1035,2001-01-06,12\n"); // unreadable
    ASSERT_TRUE(table);

    // Changes the database and the details in place; the report only tells what happened.
    const ImportReport report = MergeHistory(database, details, *table);

    // The stored spelling 01033 is kept, although the file writes 1033, and 1031 goes in front of
    // it by value.
    EXPECT_EQ(database.m_drawNumbers, (std::vector<std::string>{"1030", "1031", "01033", "1040"}));
    EXPECT_EQ(database.m_winningNumbers, (std::vector<std::string>{"0812", "1111", "3333", "4444"}));
    // Draws 1031 and 1040.
    EXPECT_EQ(report.added, 2U);
    // Draw 1033, which matches the stored 01033, and the repeated row of 1031.
    EXPECT_EQ(report.alreadyPresent, 2U);
    ASSERT_EQ(report.conflicts.size(), 2U);
    EXPECT_EQ(report.conflicts[0].line, 4U);
    EXPECT_EQ(report.conflicts[0].stored, "0812");
    EXPECT_EQ(report.conflicts[0].inFile, "9999");
    EXPECT_EQ(report.conflicts[1].line, 7U);
    ASSERT_EQ(report.unreadable.size(), 1U);
    EXPECT_EQ(report.unreadable[0].line, 8U);
    EXPECT_TRUE(report.detailsAdded);
    ASSERT_NE(details.Find("1033"), nullptr);
    // The date is found under 1033 although the database writes the draw as 01033.
    EXPECT_EQ(details.Find("1033")->date, "2001-01-04");
    EXPECT_EQ(details.Find("1030"), nullptr);
    // The counts come first, then the conflicts and the unreadable lines, each with its line in
    // the file.
    EXPECT_EQ(ImportSummaryText(report),
              SjisText{Sjis("追加: 2件\n登録済み: 2件\n不一致: 2件\n読めない行: 1件\n"
                            "4行目: 第1030回 登録済み 0812、ファイル 9999\n"
                            "7行目: 第1031回 登録済み 1111、ファイル 2222\n"
                            "8行目: 当選番号が正しくありません。\n")});
}

struct DetailsMerge {
    std::string name;
    // With nullopt the draw is stored, but nothing is kept about it.
    std::optional<DrawDetails> stored;
    DrawDetails imported;
    DrawDetails merged;
    bool detailsAdded = false;
};

class DetailsMergeTest : public ::testing::TestWithParam<DetailsMerge>
{
};

TEST_P(DetailsMergeTest, TakesOnlyWhatTheStoredDrawLacks)
{
    CNumbersDataBase database = Database({"97"}, {"0097"});
    DrawDetailsStore details;
    if (GetParam().stored) {
        details.At("97") = *GetParam().stored;
    }
    // Same draw and same winning number as stored, so the row is no conflict and only its details
    // can matter.
    const HistoryTable table{{HistoryRow{2, "97", "0097", GetParam().imported}}, {}};

    const ImportReport report = MergeHistory(database, details, table);

    EXPECT_EQ(report.alreadyPresent, 1U);
    // Tells whether the merge took anything from the row, not whether the row had details: in the
    // case with nothing new the row is full and this is false.
    EXPECT_EQ(report.detailsAdded, GetParam().detailsAdded);
    ASSERT_NE(details.Find("97"), nullptr);
    EXPECT_EQ(*details.Find("97"), GetParam().merged);
}

// The merge goes value by value, not draw by draw. Stored winners 1, unknown, 3, 4 and an imported
// 9, 2, 9, 9 give 1, 2, 3, 4: only the gap is filled. The last two cases have a single value each,
// so that details are not taken for empty when just the sales or just the last winners are known.
INSTANTIATE_TEST_SUITE_P(
    Draws, DetailsMergeTest,
    ::testing::Values(
        DetailsMerge{"MissingWinnersAndSalesAreTaken", kDraw97,
                     WithWinnersAndSales({}, Winners{1, 2, 3, 4}, 5),
                     WithWinnersAndSales(kDraw97, Winners{1, 2, 3, 4}, 5), true},
        DetailsMerge{"KnownOnesAreKept", WithWinnersAndSales({}, Winners{1, std::nullopt, 3, 4}, 5),
                     WithWinnersAndSales({}, Winners{9, 2, 9, 9}, 9),
                     WithWinnersAndSales({}, Winners{1, 2, 3, 4}, 5), true},
        DetailsMerge{"NothingNew", WithWinnersAndSales({}, Winners{1, 2, 3, 4}, 5),
                     WithWinnersAndSales({}, Winners{9, 9, 9, 9}, 9),
                     WithWinnersAndSales({}, Winners{1, 2, 3, 4}, 5), false},
        DetailsMerge{"SalesAloneAreKept", std::nullopt, WithWinnersAndSales({}, {}, 5),
                     WithWinnersAndSales({}, {}, 5), true},
        DetailsMerge{
            "WinnersOfTheLastCategoryAloneAreKept", std::nullopt,
            WithWinnersAndSales({}, Winners{std::nullopt, std::nullopt, std::nullopt, 7}, std::nullopt),
            WithWinnersAndSales({}, Winners{std::nullopt, std::nullopt, std::nullopt, 7}, std::nullopt),
            true}),
    [](const auto& param) { return param.param.name; });

class HistoryImportTest : public ::testing::Test
{
protected:
    std::string DatabasePath() const { return m_folder.PathOf("Numbers4DB.dat"); }

    static std::string RealHistory() { return *ReadWholeFile(BundledHistoryPath()); }

    // The import of a program whose history is at `databasePath`.
    static std::expected<ImportReport, SjisMessage> Import(const std::string& databasePath,
                                                           std::string_view bytes)
    {
        // A new store for each call, so that a test's later steps work on what was saved and not
        // on what an earlier store still holds. The path is a parameter because some tests import
        // into a second database.
        HistoryStore store(databasePath);
        return ImportHistory(store, bytes);
    }

    static std::expected<void, SjisMessage> Export(const std::string& databasePath,
                                                   const std::string& exportPath)
    {
        // Opened anew as well, so an export shows what the files hold.
        const HistoryStore store(databasePath);
        return ExportHistory(*store.Snapshot(), exportPath);
    }

    TemporaryFolder m_folder;
};

TEST_F(HistoryImportTest, TheRealHistoryImportsWholeAndExportsByteForByte)
{
    const auto report = Import(DatabasePath(), RealHistory());
    ASSERT_TRUE(report) << report.error().bytes;
    // The number of draws in the bundled file, which has to be changed here when that file grows.
    EXPECT_EQ(report->added, 7105U);
    EXPECT_TRUE(report->unreadable.empty());

    // Loaded directly from the file, without the store that wrote it.
    CNumbersDataBase database;
    ASSERT_TRUE(database.LoadDatabase(DatabasePath()));
    ASSERT_EQ(database.DrawCount(), 7105U);
    // Index 2 is draw 3, whose winning number needs its leading zeros to survive saving and
    // loading.
    EXPECT_EQ(database.m_drawNumbers[2], "3");
    EXPECT_EQ(database.m_winningNumbers[2], "0097");
    EXPECT_EQ(database.m_drawNumbers.back(), "7105");
    const auto details = LoadDrawDetails(DatabasePath());
    ASSERT_TRUE(details);
    // A draw of four equal digits has no box or set prizes.
    EXPECT_EQ(*details->Find("1249"), (DrawDetails{"2003-11-28", Prizes{279700, {}, {}, {}}}));

    const std::string exported = m_folder.PathOf("export.csv");
    ASSERT_TRUE(Export(DatabasePath(), exported));
    // Holds only as long as the bundled file is written just as the export writes: same columns,
    // line ends and empty fields. An edit of that file in another style fails here.
    EXPECT_EQ(*ReadWholeFile(exported), RealHistory());
}

// The same for ナンバーズ3: three digits and the ミニ prize, a triple with
// only its straight and ミニ prizes, the draws whose prizes are not known.
TEST_F(HistoryImportTest, TheRealNumbers3HistoryImportsWholeAndExportsByteForByte)
{
    const std::string history = *ReadWholeFile(BundledNumbers3HistoryPath());
    const std::string path = m_folder.PathOf("Numbers3DB.dat");
    // The store has to be told the game; the same goes for the one opened for the export below.
    HistoryStore store(path, Game::Numbers3);
    const auto report = ImportHistory(store, history);
    ASSERT_TRUE(report) << report.error().bytes;
    EXPECT_EQ(report->added, 7105U);
    EXPECT_TRUE(report->unreadable.empty());

    const auto imported = store.Snapshot();
    EXPECT_EQ(imported->Draws().m_winningNumbers[0], "191");
    EXPECT_EQ(imported->Draws().m_winningNumbers.back().size(), 3U);
    EXPECT_EQ(*imported->DetailsOf(1),
              (DrawDetails{"1994-10-07", Prizes{119800, 39900, 79800, 19900, 11900}}));
    const DrawDetails* unknown = imported->DetailsOf(1976);
    // The draw has an entry although its prizes are unknown, so an entry alone does not mean that
    // prizes are there.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->prizes, Prizes{});

    const std::string exported = m_folder.PathOf("export3.csv");
    // A second store reads the saved files, so the comparison covers saving and loading too.
    ASSERT_TRUE(ExportHistory(*HistoryStore(path, Game::Numbers3).Snapshot(), exported));
    EXPECT_EQ(*ReadWholeFile(exported), history);
}

// A file of the other game is refused whole, before any of its rows could be
// taken for this game's draws.
TEST_F(HistoryImportTest, AFileOfTheOtherGameIsRefused)
{
    const std::string numbers3 = *ReadWholeFile(BundledNumbers3HistoryPath());
    // Checked in both directions, since each game's file must be recognised for what it is and not
    // merely fail on its number of digits.
    const auto intoNumbers4 = ReadHistoryTable(numbers3, Game::Numbers4);
    ASSERT_FALSE(intoNumbers4);
    EXPECT_EQ(intoNumbers4.error().bytes, Sjis("このファイルはナンバーズ3の履歴です。"));
    const auto intoNumbers3 = ReadHistoryTable(RealHistory(), Game::Numbers3);
    ASSERT_FALSE(intoNumbers3);
    EXPECT_EQ(intoNumbers3.error().bytes, Sjis("このファイルはナンバーズ4の履歴です。"));
}

TEST_F(HistoryImportTest, ExportThenImportGivesTheSameDatabaseAndDetails)
{
    // The added row is plain ASCII, which has the same bytes in Shift-JIS, so it can follow the
    // converted text. It has no date and no prizes, which covers a draw without details.
    ASSERT_TRUE(Import(DatabasePath(), Sjis(kJapanese) + "1030,,0812,,,,\n"));
    const std::string exported = m_folder.PathOf("export.csv");
    ASSERT_TRUE(Export(DatabasePath(), exported));

    const std::string again = m_folder.PathOf("again.dat");
    const auto report = Import(again, *ReadWholeFile(exported));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->added, 2U);
    // The database files are compared as bytes, the details by value.
    EXPECT_EQ(*ReadWholeFile(again), *ReadWholeFile(DatabasePath()));
    EXPECT_EQ(*LoadDrawDetails(again), *LoadDrawDetails(DatabasePath()));
    EXPECT_EQ(*LoadDrawDetails(again)->Find("97"), kDraw97);
}

TEST_F(HistoryImportTest, WinnersAndSalesSurviveExportAndImport)
{
    ASSERT_TRUE(Import(DatabasePath(),
                       "draw_no,draw_date,winning_number,straight_payout,box_payout,set_straight_payout,"
                       "set_box_payout,straight_winners,box_winners,set_straight_winners,"
                       "set_box_winners,sales\n"
                       "97,1994-10-21,0097,1516600,126300,821400,63100,\"1,234口\",該当なし,,56,"
                       "\"123,456,800円\"\n"
                       "98,,0171,,,,,,,,,\n"));
    // The four fields give 1234 without its unit, 0 for 該当なし, unknown for the empty one, and 56.
    const DrawDetails expected = WithWinnersAndSales(kDraw97, Winners{1234, 0, std::nullopt, 56}, 123456800);
    ASSERT_EQ(*LoadDrawDetails(DatabasePath())->Find("97"), expected);
    const std::string exported = m_folder.PathOf("export.csv");
    ASSERT_TRUE(Export(DatabasePath(), exported));
    // Units and separators are gone in the export, and the known zero stays apart from the empty
    // field beside it.
    EXPECT_EQ(*ReadWholeFile(exported),
              kHeaderWithWinnersAndSales +
                  "97,1994-10-21,0097,0,0,9,7,1516600,126300,821400,63100,1234,0,,56,"
                  "123456800\n98,,0171,0,1,7,1,,,,,,,,,\n");

    const std::string again = m_folder.PathOf("again.dat");
    ASSERT_TRUE(Import(again, *ReadWholeFile(exported)));
    EXPECT_EQ(*LoadDrawDetails(again), *LoadDrawDetails(DatabasePath()));
    EXPECT_EQ(*LoadDrawDetails(again)->Find("97"), expected);
}

TEST_F(HistoryImportTest, AFileWithoutReadableRowsWritesNothing)
{
    const auto report = Import(DatabasePath(), "draw_no,winning_number\n1,12\n");
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().bytes, Sjis("読み込める行がありません。"));
    // Neither the database nor its details may have been created, nor a temporary file left
    // behind.
    EXPECT_EQ(m_folder.FileCount(), 0U);
}

TEST_F(HistoryImportTest, AFailedSaveKeepsTheOldFiles)
{
    ASSERT_TRUE(Import(DatabasePath(), kJapanese));
    const std::string database = *ReadWholeFile(DatabasePath());
    const std::string details = *ReadWholeFile(DrawDetailsPath(DatabasePath()));
    // Opened while the folder can still be written, so that only the save itself meets the
    // protection.
    HistoryStore store(DatabasePath());
    {
        // The block ends the protection before the files are read back and the temporary folder is
        // removed.
        WriteProtection protection(m_folder.Path());
        EXPECT_FALSE(ImportHistory(store, "draw_no,draw_date,winning_number\n98,1994-10-28,0171\n"));
    }
    EXPECT_EQ(*ReadWholeFile(DatabasePath()), database);
    EXPECT_EQ(*ReadWholeFile(DrawDetailsPath(DatabasePath())), details);
    // The store tells what the files hold, not what it failed to save.
    EXPECT_FALSE(store.Snapshot()->Holds(98));
}

// An import runs on the files as they are: draws another program saved
// since this one read them stay.
TEST_F(HistoryImportTest, ImportsIntoTheFilesAsAnotherProgramLeftThem)
{
    HistoryStore store(DatabasePath());
    // Makes the store read the files while there are none, so that what it knows is out of date
    // after the next line.
    ASSERT_TRUE(store.Snapshot()->Empty());
    // Goes through a store of its own and so plays the other program.
    ASSERT_TRUE(Import(DatabasePath(), "draw_no,winning_number\n1030,0812\n"));

    const auto report = ImportHistory(store, "draw_no,winning_number\n1031,1111\n1030,0812\n");

    ASSERT_TRUE(report);
    EXPECT_EQ(report->added, 1U);
    // Draw 1030 was saved behind this store's back; counting it as present shows that the files
    // were read again before the merge.
    EXPECT_EQ(report->alreadyPresent, 1U);
    CNumbersDataBase saved;
    ASSERT_TRUE(saved.LoadDatabase(DatabasePath()));
    EXPECT_EQ(saved.m_drawNumbers, (std::vector<std::string>{"1030", "1031"}));
}

// A download of a draw goes into the history: a stored draw of the same
// winning number takes the prizes read and keeps what the download did
// not tell; one stored with another number is left; one not stored is
// added with them.
TEST_F(HistoryImportTest, DownloadedPrizesOfAStoredDrawAreKept)
{
    ASSERT_TRUE(
        Import(DatabasePath(), "draw_no,draw_date,winning_number\n1032,2001-01-01,2222\n1033,,3333\n"));
    // The prizes come as text in mixed forms: with and without the yen sign, with a separator, and
    // 該当なし for no winner.
    const DrawResult downloaded{"2222", {Sjis("該当なし"), "37,700", Sjis("該当なし"), Sjis("18,800円")}, {}};
    HistoryStore store(DatabasePath());

    // One result is offered for three draws: 1032 is stored with the same winning number, 1033
    // with 3333, and 1034 not at all.
    for (const std::int32_t draw : {1032, 1033, 1034}) {
        // Succeeds for 1033 too: leaving a draw of another winning number alone is not an error.
        ASSERT_TRUE(store.Write(AddFetchedDraw(draw, downloaded)));
    }

    const auto details = LoadDrawDetails(DatabasePath());
    ASSERT_TRUE(details);
    ASSERT_NE(details->Find("1032"), nullptr);
    // The date comes from the stored draw, the prizes from the download, with 該当なし read as 0.
    EXPECT_EQ(*details->Find("1032"), (DrawDetails{"2001-01-01", Prizes{0, 37700, 0, 18800}}));
    EXPECT_EQ(details->Find("1033"), nullptr);
    ASSERT_NE(details->Find("1034"), nullptr);
    // The download gives no date, so a draw added from it has an empty one.
    EXPECT_EQ(*details->Find("1034"), (DrawDetails{"", Prizes{0, 37700, 0, 18800}}));
    CNumbersDataBase saved;
    ASSERT_TRUE(saved.LoadDatabase(DatabasePath()));
    EXPECT_EQ(saved.m_drawNumbers, (std::vector<std::string>{"1032", "1033", "1034"}));
    // Draw 1033 keeps its 3333.
    EXPECT_EQ(saved.m_winningNumbers, (std::vector<std::string>{"2222", "3333", "2222"}));
}

} // namespace
} // namespace kestrun
