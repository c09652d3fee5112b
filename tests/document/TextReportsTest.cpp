/*
 * Checks the purchase list and the result report as text, and then the bytes that reach a file.
 * The builders return a report in pieces of Shift_JIS text with LF line ends; WriteReport turns
 * these into the chosen encoding and line ends. Most expected texts are therefore written as
 * source literals and passed through Sjis before they are compared. The file tests share a fixture
 * that gives each test its own temporary folder.
 */
#include <gtest/gtest.h>
#include <numeric>
#include <string>

#include "TemporaryFolder.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "document/TextReports.h"

namespace kestrun {
namespace {

// Reports are compared as one text, so these tests don't depend on where a builder splits it into
// pieces.
std::string Joined(const ReportPieces& pieces)
{
    return std::accumulate(pieces.begin(), pieces.end(), std::string(),
                           [](std::string joined, const SjisText& piece) { return joined + piece.bytes; });
}

PatternList Lines(std::initializer_list<int> values)
{
    PatternList lines;
    for (int v : values) {
        lines.Append(PatternFromValue(v));
    }
    return lines;
}

TEST(TextReportsTest, PurchaseListHasTitleCountCostAndLines)
{
    // Three lines cost 600, which is 200 a line.
    const std::string expected = Sjis("\n第　1234　回　　ナンバーズ4　　購入パターンリスト\n\n"
                                      "購入パターン数：3口　　購入金額：600円\n\n") +
                                 "00001:   [ 0012 ]\n00002:   [ 3456 ]\n00003:   [ 7890 ]\n";
    EXPECT_EQ(Joined(BuildPurchaseList("1234", {Lines({12, 3456, 7890})})), expected);
}

TEST(TextReportsTest, PurchaseCostUsesThousandsSeparators)
{
    PatternList lines;
    for (int i = 0; i < 5000; ++i) {
        lines.Append(PatternFromValue(i));
    }
    const ReportPieces pieces = BuildPurchaseList("", {lines});
    // 5000 x 200 = 1,000,000. The amount gets separators, while the number of lines is printed
    // without them.
    EXPECT_EQ(pieces[2], SjisText{Sjis("購入パターン数：5000口　　購入金額：1,000,000円\n\n")});
    // The fourth piece holds the lines; for an empty plan it is still there, but empty.
    EXPECT_EQ(BuildPurchaseList("", {PatternList{}})[3], SjisText{});
}

ResultFields DownloadedFields()
{
    ResultFields fields;
    fields.drawNumber = "5678";
    fields.winningNumber = "1234";
    // The entries of prizes, hitCounts and amounts go together by index: straight, box, set
    // straight, set box. The second prize is a text instead of a number, and the report has to
    // print it as it stands, followed by the currency sign.
    fields.prizes = {"1,000", Sjis("該当なし"), "500", "250"};
    fields.hitCounts = {1, 0, 0, 2};
    fields.amounts = {"1,000", "0", "0", "500"};
    fields.total = "1,500";
    return fields;
}

TEST(TextReportsTest, ResultReportShowsPrizesAsTypedAndTheHitLines)
{
    const PatternList lines = Lines({1234, 4321, 5678, 2134});
    // One entry for each line, in the same order. The sections keep the line numbers of the whole
    // list, so the set box hits appear as 00002 and 00004 and are not numbered anew.
    const std::vector<HitKind> hits{HitKind::Straight, HitKind::SetBox, HitKind::None, HitKind::SetBox};
    const std::string expected = Sjis("\n第　5678　回　　ナンバーズ4　　結果\n\n"
                                      "当選数字：[ 1234 ]\n\n"
                                      "当選金額：\n"
                                      "　ストレート　　　：1,000円　×　1口　＝　1,000円\n"
                                      "　ボックス　　　　：該当なし円　×　0口　＝　0円\n"
                                      "　セットストレート：500円　×　0口　＝　0円\n"
                                      "　セットボックス　：250円　×　2口　＝　500円\n"
                                      "　合計：1,500円\n\n"
                                      "\n<ストレート>\n00001:   [ 1234 ]\n"
                                      "\n<ボックス>\nなし\n"
                                      "\n<セットストレート>\nなし\n"
                                      "\n<セットボックス>\n00002:   [ 4321 ]\n00004:   [ 2134 ]\n");
    EXPECT_EQ(Joined(BuildResultReport(DownloadedFields(), {lines}, hits)), expected);
}

TEST(TextReportsTest, ResultReportOfAnUnjudgedPlanHasNoSections)
{
    // Without hits the section piece is present but empty, so not even the headings with なし
    // appear.
    const ReportPieces pieces = BuildResultReport(DownloadedFields(), {Lines({1234})}, {});
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[4], SjisText{});
}

TEST(TextReportsTest, Numbers3ReportsNameTheGameAndListTheDigits)
{
    // A mini line has two digits, so 5 is listed as 0, 5.
    const DigitSpan mini = LineDigits(Game::Numbers3, PlayType::Mini);
    const PatternList lines{PatternFromValue(5, mini), PatternFromValue(23, mini)};
    const std::string list = Sjis("\n第　7000　回　　ナンバーズ3　　購入パターンリスト\n\n"
                                  "購入パターン数：2口　　購入金額：400円\n\n") +
                             "00001:  [ 0, 5 ]\n00002:  [ 2, 3 ]\n";
    EXPECT_EQ(Joined(BuildPurchaseList("7000", {lines, {Game::Numbers3, PlayType::Mini}})), list);

    ResultFields fields;
    fields.drawNumber = "7000";
    fields.winningNumber = "123";
    // The fifth entry is the mini prize, which the ナンバーズ4 report doesn't have. The four empty
    // prizes still get their rows, with nothing in front of the currency sign.
    fields.prizes = {"", "", "", "", "9,200"};
    fields.hitCounts = {0, 0, 0, 0, 1};
    fields.amounts = {"0", "0", "0", "0", "9,200"};
    fields.total = "9,200";
    const std::string report = Sjis("\n第　7000　回　　ナンバーズ3　　結果\n\n"
                                    "当選数字：[ 123 ]\n\n"
                                    "当選金額：\n"
                                    "　ストレート　　　：円　×　0口　＝　0円\n"
                                    "　ボックス　　　　：円　×　0口　＝　0円\n"
                                    "　セットストレート：円　×　0口　＝　0円\n"
                                    "　セットボックス　：円　×　0口　＝　0円\n"
                                    "　ミニ　　　　　　：9,200円　×　1口　＝　9,200円\n"
                                    "　合計：9,200円\n\n"
                                    "\n<ストレート>\nなし\n"
                                    "\n<ボックス>\nなし\n"
                                    "\n<セットストレート>\nなし\n"
                                    "\n<セットボックス>\nなし\n"
                                    "\n<ミニ>\n00002:  [ 2, 3 ]\n");
    // The hits are handed in and not worked out here; 23 matches the last two digits of 123.
    const std::vector<HitKind> hits{HitKind::None, HitKind::Mini};
    EXPECT_EQ(Joined(BuildResultReport(fields, {lines, {Game::Numbers3, PlayType::Mini}}, hits)), report);
}

class ReportFileTest : public testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so files of the same name in two tests
    // don't meet.
    TemporaryFolder m_folder;
};

TEST_F(ReportFileTest, EveryLineEndReachesTheFileAsCrLf)
{
    const std::string path = m_folder.PathOf("list.txt");
    ASSERT_TRUE(WriteReport(path, BuildPurchaseList("1", {Lines({1, 2})})));
    // The builder ends its lines with LF; the CR is added on the way to the file, to the empty
    // lines as well.
    const std::string expected = Sjis("\r\n第　1　回　　ナンバーズ4　　購入パターンリスト\r\n\r\n"
                                      "購入パターン数：2口　　購入金額：400円\r\n\r\n") +
                                 "00001:   [ 0001 ]\r\n00002:   [ 0002 ]\r\n";
    EXPECT_EQ(ReadWholeFile(path), expected);
}

// UTF-8 keeps the LF line ends; a CSV file starts with a byte-order mark.
TEST_F(ReportFileTest, Utf8KeepsLfLineEndsAndACsvHasAByteOrderMark)
{
    const std::string path = m_folder.PathOf("report.txt");
    // The pieces are Shift_JIS in all three writes, so the two UTF-8 writes have to convert them.
    const ReportPieces pieces{{Sjis("第　1　回\n")}, {"00001:   [ 0001 ]\n"}};
    ASSERT_TRUE(WriteReport(path, pieces, ReportEncoding::Utf8));
    EXPECT_EQ(ReadWholeFile(path), std::string("第　1　回\n00001:   [ 0001 ]\n"));
    ASSERT_TRUE(WriteReport(path, pieces, ReportEncoding::Utf8WithBom));
    EXPECT_EQ(ReadWholeFile(path), std::string("\xEF\xBB\xBF第　1　回\n00001:   [ 0001 ]\n"));
    // The path is used three times and each read finds only the newest text, so WriteReport
    // replaces a file and doesn't append to it.
    ASSERT_TRUE(WriteReport(path, pieces, ReportEncoding::ShiftJis));
    EXPECT_EQ(ReadWholeFile(path), Sjis("第　1　回\r\n") + "00001:   [ 0001 ]\r\n");
}

TEST_F(ReportFileTest, UnwritableFileReportsAnErrorNamingTheFileAndTheReason)
{
    // The parent folder is never created, so the file can't be opened. The message must then hold
    // the general text, the path as given and the reason, in this order.
    const std::string path = m_folder.PathOf("no-such-folder/list.txt");
    const auto written = WriteReport(path, {{"x\n"}});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message.bytes,
              Sjis("エラーが発生しました。\n") + path + Sjis(": ファイルまたはフォルダーが見つかりません。"));
}

} // namespace
} // namespace kestrun
