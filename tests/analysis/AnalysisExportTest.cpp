/*
 * Checks the text report and the CSV built from the statistics lists, byte for byte in Shift-JIS,
 * and then how such a text is written to disk. Hand-made rows pin column widths, headings and
 * separators for both games without running the statistics. Two fixtures go from a small history
 * through ComputeDigitStatistics and StatisticsListsOf to the export, one to see chance marks
 * placed and one to see a sorted list keep its order. The last fixture writes into a temporary
 * folder and looks at line ends and at a failed write.
 */
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "analysis/AnalysisExport.h"
#include "analysis/ChanceMarks.h"
#include "analysis/DigitStatistics.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

// The texts a list shows for a digit that never appeared.
StatisticsRow NeverAppearedRow(const char* digit)
{
    // Entries 0 to 15 are the columns as shown; entry 16 repeats the digit and appears in neither
    // export.
    return {digit, "0",    "0.00", "0.00", "0", "0.00", "0", "0.00",
            "0",   "0.00", "0",    "0.00", "0", "0.00", "0", Sjis("1:[-]　2:[-]　3:[-]"),
            digit};
}

// A few rows per list are enough to show the layout; the thousands row is
// the worked row of digit 3 with its cycle shown without the trailing zero.
PositionListRows HandMadeLists()
{
    // The numbers agree with each other: 1 + 2 + 40 + 80 = 123 appearances, and the class rates
    // divide by them, as in 40 / 123 = 32.52 %. The cycle "9.8" must come out as 9.80 in the text
    // report but stay 9.8 in the CSV.
    const StatisticsRow worked{
        "3", "123",  "10.25", "9.8",   "12", "9.76",  "1",    "0.81",
        "2", "1.63", "40",    "32.52", "80", "65.04", "1880", Sjis("1:[1]　2:[4]　3:[7]"),
        "3"};
    // One, two, one and no rows: the empty last list shows that a position without rows still gets
    // its headings.
    return {{{worked}, {NeverAppearedRow("9"), NeverAppearedRow("0")}, {NeverAppearedRow("5")}, {}}};
}

const std::string kFirstHeader = Sjis("数字　出現回数　出現率（%）　判定　周期　連続回数　連続率（%"
                                      "）　判定　最後に出現した開催回　　　移行数字ベスト3\n");
const std::string kAllTripleHeader =
    Sjis("数字　オール（回）　オール率（%）　判定　トリプル（回）　トリプル率（%）　判定\n");
const std::string kDoubleSingleHeader =
    Sjis("数字　ダブル（回）　ダブル率（%）　判定　シングル（回）　シングル率（%）　判定\n");

std::string NeverAppearedFirstLine(const char* digit)
{
    // Blank full-width runs stand where the marks would go. The numbers are right-aligned, here to
    // 9, 8, 9, 7, 7 and 6 characters, so a single 0 needs more padding than the 123 or 1880 of the
    // worked row.
    return digit + Sjis("　        0　    0.00　　　　　     0.00　      0　   "
                        "0.00　　　　　　　　　　　　　　     0　　"
                        "1:[-]　2:[-]　3:[-]\n");
}

std::string NeverAppearedClassLine(const char* digit)
{
    return digit + Sjis("　        0　　　　    0.00　　　　　　　　      0　　　　　    0.00　　　　\n");
}

TEST(AnalysisExportTest, TextReportLaysOutEveryPositionInFixedWidths)
{
    // Each position is a heading and three tables, and an empty line parts it from what stands
    // before. With no marks passed, the judgement columns stay blank but keep their width.
    const std::string expected =
        Sjis("第1000回から現在までのデータの分析結果\n\n＜千の位＞\n") + kFirstHeader +
        Sjis("3　      123　   10.25　　　　　     9.80　     12　   9.76　　　　　　　　　　　　　　  "
             "1880　　1:[1]　2:[4]　3:[7]\n") +
        kAllTripleHeader +
        Sjis("3　        1　　　　    0.81　　　　　　　　      2　　　　　    1.63　　　　\n") +
        kDoubleSingleHeader +
        Sjis("3　       40　　　　   32.52　　　　　　　　     80　　　　　   65.04　　　　\n") +
        Sjis("\n＜百の位＞\n") + kFirstHeader + NeverAppearedFirstLine("9") + NeverAppearedFirstLine("0") +
        kAllTripleHeader + NeverAppearedClassLine("9") + NeverAppearedClassLine("0") + kDoubleSingleHeader +
        NeverAppearedClassLine("9") + NeverAppearedClassLine("0") + Sjis("\n＜十の位＞\n") + kFirstHeader +
        NeverAppearedFirstLine("5") + kAllTripleHeader + NeverAppearedClassLine("5") + kDoubleSingleHeader +
        NeverAppearedClassLine("5") + Sjis("\n＜一の位＞\n") + kFirstHeader + kAllTripleHeader +
        kDoubleSingleHeader;
    EXPECT_EQ(BuildAnalysisTextReport(1000, HandMadeLists()).bytes, expected);
}

// Twenty-two fields: the sixteen shown columns and a mark after each of the six rates.
const std::string kCsvHeader =
    Sjis("数字,出現回数,出現率（%）,出現率の判定,周期,連続回数,連続率（%）,連続率の判定,オール（回）,"
         "オール率（%）,オール率の判定,トリプル（回）,"
         "トリプル率（%）,トリプル率の判定,ダブル（回）,ダブル率（%）,ダブル率の判定,シングル（回）,"
         "シングル率（%）,シングル率の判定,最後に出現した開催回,"
         "移行数字ベスト3\n");

std::string NeverAppearedCsvLine(const char* digit)
{
    return digit + Sjis(",0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n");
}

TEST(AnalysisExportTest, CsvWritesColumns0To15AsShown)
{
    PositionListRows lists = HandMadeLists();
    // A comma keeps its field whole inside quotes.
    lists[3].push_back(NeverAppearedRow("7"));
    // Valid only after the push_back above, because the units list of HandMadeLists is empty.
    lists[3][0][kLastAppearanceColumn] = SjisText{"1,234"};
    const std::string expected =
        Sjis("＜千の位＞\n") + kCsvHeader +
        Sjis("3,123,10.25,,9.8,12,9.76,,1,0.81,,2,1.63,,40,32.52,,80,65.04,,1880,1:[1]　2:[4]　3:[7]\n") +
        Sjis("\n＜百の位＞\n") + kCsvHeader + NeverAppearedCsvLine("9") + NeverAppearedCsvLine("0") +
        Sjis("\n＜十の位＞\n") + kCsvHeader + NeverAppearedCsvLine("5") + Sjis("\n＜一の位＞\n") +
        kCsvHeader +
        Sjis("7,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,\"1,234\",1:[-]　2:[-]　3:[-]\n");
    EXPECT_EQ(BuildAnalysisCsv(lists).bytes, expected);
}

// A ナンバーズ3 list leaves the オール columns empty; its report and CSV
// have no room for them and name the positions 百 十 一.
PositionListRows HandMadeNumbers3Lists()
{
    // The classes add up to the appearances without the fourth one: 2 + 40 + 81 = 123, and 81 /
    // 123 = 65.85 %.
    StatisticsRow worked{"3", "123",  "10.25", "9.8",   "12", "9.76",  "",     "",
                         "2", "1.63", "40",    "32.52", "81", "65.85", "1880", Sjis("1:[1]　2:[4]　3:[7]"),
                         "3"};
    StatisticsRow never = NeverAppearedRow("0");
    never[kAllCountColumn] = never[kAllRateColumn] = {};
    // The container still has four positions; for this game the first list is the hundreds and the
    // fourth stays empty.
    return {{{worked}, {never}, {}, {}}};
}

TEST(AnalysisExportTest, Numbers3TextReportHasThreePositionsAndThreeClasses)
{
    const std::string tripleDoubleHeader =
        Sjis("数字　トリプル（回）　トリプル率（%）　判定　ダブル（回）　ダブル率（%）　判定\n");
    const std::string singleHeader = Sjis("数字　シングル（回）　シングル率（%）　判定\n");
    const std::string expected =
        Sjis("第5回から現在までのデータの分析結果\n\n＜百の位＞\n") + kFirstHeader +
        Sjis("3　      123　   10.25　　　　　     9.80　     12　   9.76　　　　　　　　　　　　　　  "
             "1880　　1:[1]　2:[4]　3:[7]\n") +
        tripleDoubleHeader +
        Sjis("3　        2　　　　    1.63　　　　　　　　     40　　　　　   32.52　　　　\n") +
        singleHeader + Sjis("3　       81　　　　   65.85　　　　\n") + Sjis("\n＜十の位＞\n") +
        kFirstHeader + NeverAppearedFirstLine("0") + tripleDoubleHeader + NeverAppearedClassLine("0") +
        singleHeader + Sjis("0　        0　　　　    0.00　　　　\n") + Sjis("\n＜一の位＞\n") +
        kFirstHeader + tripleDoubleHeader + singleHeader;
    EXPECT_EQ(BuildAnalysisTextReport(5, HandMadeNumbers3Lists(), Game::Numbers3).bytes, expected);
}

TEST(AnalysisExportTest, Numbers3CsvLeavesOutTheAllColumns)
{
    const std::string header =
        Sjis("数字,出現回数,出現率（%）,出現率の判定,周期,連続回数,連続率（%）,連続率の判定,トリプル（回）,"
             "トリプル率（%）,トリプル率の判定,ダブル（回）,"
             "ダブル率（%）,ダブル率の判定,シングル（回）,シングル率（%）,シングル率の判定,"
             "最後に出現した開催回,移行数字ベスト3\n");
    const std::string expected =
        Sjis("＜百の位＞\n") + header +
        Sjis("3,123,10.25,,9.8,12,9.76,,2,1.63,,40,32.52,,81,65.85,,1880,1:[1]　2:[4]　3:[7]\n") +
        Sjis("\n＜十の位＞\n") + header +
        Sjis("0,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n") +
        Sjis("\n＜一の位＞\n") + header;
    EXPECT_EQ(BuildAnalysisCsv(HandMadeNumbers3Lists(), Game::Numbers3).bytes, expected);
}

// 千の位 is 7 in all of 7000, 7111, …, 7999 twice: its appearance and
// consecutive rates are far beyond chance, and so is its オール rate (7777
// twice in 20 draws against 0.1 %).
class MarkedExportTest : public testing::Test
{
protected:
    MarkedExportTest()
    {
        // Digit k % 10 fills the last three places, so 7777 comes at k = 7 and k = 17. The other
        // 18 draws hold a single 7, which gives the 90.00 % the CSV test expects.
        for (int k = 0; k < 20; ++k) {
            m_db.m_drawNumbers.push_back(std::to_string(k + 1));
            m_db.m_winningNumbers.push_back("7" + std::string(3, static_cast<char>('0' + k % 10)));
        }
        ComputeDigitStatistics(m_db, 0, [](int) {});
        m_marks = ChanceMarksOf(m_db);
    }

    CNumbersDataBase m_db;
    StatisticsMarks m_marks;
};

TEST_F(MarkedExportTest, TextReportMarksTheRatesAndEndsWithTheSummary)
{
    const std::string report =
        BuildAnalysisTextReport(1, StatisticsListsOf(m_db), Game::Numbers4, m_marks).bytes;
    // The leading line end ties the match to the start of a row. Only the thousands 7 can match:
    // it has 20 of 20 draws, and 19 of its 20 appearances follow another 7, so 95.00 %.
    EXPECT_NE(report.find(Sjis("\n7　       20　  100.00　範囲外　     1.00　     19　  95.00　範囲外　　")),
              std::string::npos);
    EXPECT_NE(report.find(
                  Sjis("\n7　        2　　　　   10.00　範囲外　　　　      0　　　　　    0.00　　　　\n")),
              std::string::npos);
    std::string summary = "\n";
    for (const SjisText& sentence : ChanceSummaryOf(m_marks)) {
        summary += sentence.bytes + "\n";
    }
    // A shorter report would make the unsigned subtraction below wrap round, so the test stops
    // here.
    ASSERT_GT(report.size(), summary.size());
    EXPECT_EQ(report.substr(report.size() - summary.size()), summary);
    // After the last table's line, an empty line.
    EXPECT_EQ(report[report.size() - summary.size() - 1], '\n');
}

TEST_F(MarkedExportTest, CsvFollowsEachRateWithItsMark)
{
    const std::string csv = BuildAnalysisCsv(StatisticsListsOf(m_db), Game::Numbers4, m_marks).bytes;
    // Both forms of the mark field occur in this row: the first three rates are marked, while the
    // triple, double and single rates leave the field empty.
    EXPECT_NE(
        csv.find(Sjis("\n7,20,100.00,範囲外,1.00,19,95.00,範囲外,2,10.00,範囲外,0,0.00,,0,0.00,,18,90.00,,")),
        std::string::npos);
    EXPECT_NE(csv.find(Sjis("\n6,0,0.00,,0.00,0,0.00,,0,0.00,,")), std::string::npos);
}

// Thousands digits 1, 1, 7 in draws 101, 102 and 105, analysed from the first.
class SortedExportTest : public testing::Test
{
protected:
    SortedExportTest()
    {
        CNumbersDataBase db;
        db.m_drawNumbers = {"101", "102", "105"};
        db.m_winningNumbers = {"1123", "1234", "7123"};
        ComputeDigitStatistics(db, 0, [](int) {});
        m_lists = StatisticsListsOf(db);
        // Copied before the reordering, as the reference for the positions that must not change.
        m_unsorted = m_lists;
        // The thousands list as shown after sorting by appearance count,
        // descending.
        std::vector<StatisticsRow> sorted;
        // Counts 2 and 1 come first, then the eight digits without an appearance in digit order.
        // m_lists[0] can be indexed by digit because it has not been sorted yet.
        for (const int digit : {1, 7, 0, 2, 3, 4, 5, 6, 8, 9}) {
            sorted.push_back(m_lists[0][static_cast<std::size_t>(digit)]);
        }
        m_lists[0] = sorted;
    }

    // Must follow the order of the tail of the sorted list above, since the expected lines are
    // built from it.
    static constexpr std::array<const char*, 8> kNeverInThousands{"0", "2", "3", "4", "5", "6", "8", "9"};

    PositionListRows m_lists;
    PositionListRows m_unsorted;
};

// Digit 1 came in draws 101 and 102, so its cycle is 1.00 and one of its two appearances is
// consecutive, 50.00 %. With three draws ⌊3 ÷ 5⌋ = 0 admits only transitions that did not happen:
// from 1 that leaves out 1 and 7 and gives 0, 2, 3.
TEST_F(SortedExportTest, TextReportKeepsTheShownOrder)
{
    // The title shows the number given at export time, whatever the range was.
    std::string thousandsTable = Sjis("第7回から現在までのデータの分析結果\n\n＜千の位＞\n") + kFirstHeader +
                                 Sjis("1　        2　   66.67　　　　　     1.00　      1　  "
                                      "50.00　　　　　　　　　　　　　　   102　　1:[0]　2:[2]　3:[3]\n"
                                      "7　        1　   33.33　　　　　     0.00　      0　   "
                                      "0.00　　　　　　　　　　　　　　   105　　1:[0]　2:[1]　3:[2]\n");
    for (const char* digit : kNeverInThousands) {
        thousandsTable += NeverAppearedFirstLine(digit);
    }
    const std::string report = BuildAnalysisTextReport(7, m_lists).bytes;
    EXPECT_EQ(report.substr(0, thousandsTable.size()), thousandsTable);
    // The other positions stay in digit order.
    const std::string unsortedReport = BuildAnalysisTextReport(7, m_unsorted).bytes;
    const std::string hundreds = Sjis("\n＜百の位＞\n");
    EXPECT_EQ(report.substr(report.find(hundreds)), unsortedReport.substr(unsortedReport.find(hundreds)));
}

TEST_F(SortedExportTest, CsvKeepsTheShownOrder)
{
    std::string thousandsSection =
        Sjis("＜千の位＞\n") + kCsvHeader +
        Sjis("1,2,66.67,,1.00,1,50.00,,0,0.00,,0,0.00,,1,50.00,,1,50.00,,102,1:[0]　2:[2]　3:[3]\n"
             "7,1,33.33,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,1,100.00,,105,1:[0]　2:[1]　3:[2]\n");
    for (const char* digit : kNeverInThousands) {
        thousandsSection += NeverAppearedCsvLine(digit);
    }
    const std::string csv = BuildAnalysisCsv(m_lists).bytes;
    EXPECT_EQ(csv.substr(0, thousandsSection.size()), thousandsSection);
    // One offset serves both texts: sorting only permutes the thousands rows, so the section has
    // the same length in either order.
    EXPECT_EQ(csv.substr(thousandsSection.size()),
              BuildAnalysisCsv(m_unsorted).bytes.substr(thousandsSection.size()));
}

class ExportFileTest : public testing::Test
{
protected:
    TemporaryFolder m_folder;
};

TEST_F(ExportFileTest, FileHoldsTheShiftJisTextWithCrLf)
{
    const std::string path = m_folder.PathOf("analysis.csv");
    // No rows at all gives four headings, four header lines and the three empty lines between the
    // sections, which is where the eleven line ends below come from.
    const SjisText content = BuildAnalysisCsv({});
    ASSERT_TRUE(WriteAnalysisExport(path, content));
    // Spelled out as bytes instead of going through Sjis, so the helper cannot hide an encoding
    // mistake.
    const std::string sectionAndHeader = "\x81\x83\x90\xe7\x82\xcc\x88\xca\x81\x84\r\n\x90\x94\x8e\x9a,";
    const auto written = ReadWholeFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->substr(0, sectionAndHeader.size()), sectionAndHeader);
    EXPECT_EQ(written->size(), content.bytes.size() + 11); // eleven line ends
    EXPECT_EQ(written->find("\r\r"), std::string::npos);
}

TEST_F(ExportFileTest, FailedWriteReportsTheFileAndTheReasonAndKeepsTheOldFile)
{
    const std::string path = m_folder.PathOf("analysis.txt");
    ASSERT_TRUE(WriteAnalysisExport(path, SjisText{"old\n"}));
    // The first write has already put a good file at this path; the failing one must leave its
    // bytes there.
    const auto written = WriteAnalysisExport(path, BuildAnalysisTextReport(1, {}), WriteFailingAfter(10));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message.bytes,
              Sjis("エラーが発生しました。\n") + path + Sjis(": ディスクの空き容量が不足しています。"));
    EXPECT_EQ(ReadWholeFile(path), "old\r\n");
    // Only the old file remains, with no partly written file beside it.
    EXPECT_EQ(m_folder.FileCount(), 1u);
}

} // namespace
} // namespace kestrun
