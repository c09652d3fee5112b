/*
 * Checks how single lines are cleaned of tags and spaces, then how a whole month page is scanned
 * for one draw. Input and expected texts are mostly written in UTF-8 and turned into Shift-JIS by
 * Sjis before they are compared, because the tested functions work on Shift-JIS bytes. Each scan
 * starts from a result filled with texts of an earlier job, so a test sees both what the scan
 * wrote and what it left alone.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MonthPageBuilder.h"
#include "core/text/Sjis.h"
#include "database/ResultPage.h"

namespace kestrun {
namespace {

// One line put through RemoveTags, with the text that must remain. Both texts are converted to
// Shift-JIS in the test body, so the table stays readable.
struct TextCase {
    std::string name;
    std::string line; // UTF-8
    std::string expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the short name in
// place of a dump of the object's bytes.
void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

class RemoveTagsTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RemoveTagsTest, KeepsTheTextOutsideTags)
{
    EXPECT_EQ(RemoveTags(Sjis(GetParam().line)), Sjis(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RemoveTagsTest,
    ::testing::Values(TextCase{"Cell", "<td>1234</td>", "1234"},
                      TextCase{"TextBetweenTags", "a<b>c<i x=\"1\">d</i>e", "acde"},
                      TextCase{"JapaneseInAndAroundTags", "<th title=\"第\">第6180回</th>", "第6180回"},
                      TextCase{"CloseWithoutOpenStays", "x>y", "x>y"},
                      TextCase{"NestedOpenEndsAtFirstClose", "<<a>b>c", "b>c"},
                      // A tag left open goes on in the next line: its rest is tag text.
                      TextCase{"OpenWithoutClose", "1234<span class=", "1234"}, TextCase{"LoneOpen", "<", ""},
                      TextCase{"NoTag", "905,900円", "905,900円"}),
    [](const ::testing::TestParamInfo<TextCase>& paramInfo) { return paramInfo.param.name; });

// Guards against work or stack depth that grows badly with line length: a recursive match, or a
// rescan from the start for each tag, would crash or run for a very long time here.
TEST(RemoveTagsTest, ALineOfManyTagsOrAnOpenTagOfMegabytesEnds)
{
    std::string manyTags;
    for (int i = 0; i < 200'000; ++i) {
        // Each round adds three bytes of tag and one of text, so 800,000 bytes go in and 200,000
        // sevens must come out.
        manyTags += "<b>7";
    }
    EXPECT_EQ(RemoveTags(manyTags), std::string(200'000, '7'));
    // The tag never closes, so all three million bytes after "<" are tag text and only the two
    // digits before it stay.
    EXPECT_EQ(RemoveTags("12<" + std::string(3'000'000, 'x')), "12");
}

TEST(RemoveSpacesTest, RemovesOnlyAsciiSpaces)
{
    // Three ASCII spaces go: the leading one and those after 9 and 0. The tab and the full-width
    // space at the end stay, since neither is the byte 0x20.
    EXPECT_EQ(RemoveSpaces(Sjis(" 9 0 5,900\t円　")), Sjis("905,900\t円　"));
}

// The page-scan cases: a page, the draw asked for, the variant, and what
// the scan must give and leave in the result.
struct ScanCase {
    std::string name;
    std::string page; // Shift-JIS
    // Text, not a number: a leading zero makes it a different draw number.
    std::string drawNumber;
    ResultVariant variant = ResultVariant::Full;
    // Found means the wanted fields were read, NotOnPage that the draw's row is missing, and
    // CutShort that the row was there but the page ended before its last wanted field.
    PageScan expected = PageScan::Found;
    std::string winningNumber;       // UTF-8
    // In page order: straight, box, set straight, set box. A category the scan doesn't reach is
    // expected to hold its text from kEarlierPrizes.
    PerCategory<std::string> prizes; // UTF-8
};

void PrintTo(const ScanCase& scanCase, std::ostream* out)
{
    *out << scanCase.name;
}

// What a result holds before the scan: the previous job's texts.
const std::string kEarlierWinning = "9999";
// Four different values, none of which a page here gives as a prize, so a category that was
// skipped or written to the wrong place shows up.
const PerCategory<std::string> kEarlierPrizes = {"1", "2", "3", "4"};
// Amounts as the scan leaves them: "905,900円" on the page becomes "905,900", with the comma kept
// and the yen character dropped.
const PerCategory<std::string> kTypicalPrizes = {"905,900", "37,700", "452,900", "18,800"};

std::vector<ScanCase> ScanCases()
{
    std::vector<ScanCase> cases;
    // The neighbouring draws have winning numbers of their own, so a scan that stops a row early
    // gives 0001 and one that runs on gives 0002.
    cases.push_back(
        {"DrawAmongOthers",
         MonthPageBuilder().Draw("6179", "0001").Draw("6180", "1234").Draw("6181", "0002").Build(), "6180",
         ResultVariant::Full, PageScan::Found, "1234", kTypicalPrizes});
    // The page ends after the winning number and the scan still reports Found: this variant asks
    // for no prizes and must not touch the old ones.
    cases.push_back({"WinningNumberVariantReadsNoPrizes",
                     MonthPageBuilder().DrawRow("6180").WinningNumber("1234").Build(), "6180",
                     ResultVariant::WinningNumber, PageScan::Found, "1234", kEarlierPrizes});
    // "該当なし" is kept whole as the prize text, while amounts lose their "円". The winning number
    // keeps its zeros because it is handled as text.
    cases.push_back({"NoWinnersAndLargePrizes",
                     MonthPageBuilder()
                         .Draw("6180", "0000", {"該当なし", "1,234,567円", "該当なし", "9,999,999円"})
                         .Build(),
                     "6180",
                     ResultVariant::Full,
                     PageScan::Found,
                     "0000",
                     {"該当なし", "1,234,567", "該当なし", "9,999,999"}});
    // Two digits and "口", or a line starting with "H", are 4 bytes but no
    // winning number; neither are cells of 3 or 5 bytes.
    cases.push_back({"CountsDatesAndOtherLengthsBeforeTheWinningNumber",
                     MonthPageBuilder()
                         .DrawRow("6180")
                         .Line("<td>12口</td>")
                         .Line("<td>H161</td>")
                         .Line("<td>123</td>")
                         .Line("<td>12345</td>")
                         .Line("<td> 1 2 3 4 </td>")
                         .Prize("ストレート", "905,900円")
                         .Prize("ボックス", "該当なし")
                         .Prize("セット（ストレート）", "452,900円")
                         .Prize("セット（ボックス）", "18,800円")
                         .Build(),
                     "6180",
                     ResultVariant::Full,
                     PageScan::Found,
                     "1234",
                     {"905,900", "該当なし", "452,900", "18,800"}});
    // "ｉ" ends in the byte that starts "円", and "~" is its second byte:
    // a match there would begin inside a character.
    cases.push_back({"NoMarkerMatchesInsideACharacter",
                     MonthPageBuilder()
                         .DrawRow("6180")
                         .WinningNumber("1234")
                         .Line("<td>ｉ~ｉ~</td>")
                         .Prize("ストレート", "905,900円")
                         .Prize("ボックス", "37,700円")
                         .Prize("セット（ストレート）", "452,900円")
                         .Prize("セット（ボックス）", "18,800円")
                         .Build(),
                     "6180", ResultVariant::Full, PageScan::Found, "1234", kTypicalPrizes});
    // The carriage return splits the digits, so the cell has four bytes of text only once it is
    // dropped; otherwise "12\r34" would count as five.
    cases.push_back({"CarriageReturnsAnywhereAreDropped",
                     MonthPageBuilder().DrawRow("6180").Bytes("<td>12\r34</td>\n").Build(), "6180",
                     ResultVariant::WinningNumber, PageScan::Found, "1234", kEarlierPrizes});
    // The tag "<br" is still open at the line end. What stands before it, "4321", is already a
    // full winning number, and the rest of the tag on the next line must not spoil it.
    cases.push_back({"WinningNumberCellLeftOpen",
                     MonthPageBuilder().DrawRow("6180").Line("<td>4321<br").Line("></td>").Build(), "6180",
                     ResultVariant::WinningNumber, PageScan::Found, "4321", kEarlierPrizes});
    // Compared as numbers, 06180 and 6180 would be equal; the scan must compare the characters. A
    // draw that isn't found leaves the whole result as it was.
    cases.push_back({"LeadingZeroNeverMatches", MonthPageBuilder().Draw("6180", "1234").Build(), "06180",
                     ResultVariant::Full, PageScan::NotOnPage, kEarlierWinning, kEarlierPrizes});
    // "618" is the start of "6180", so the match has to cover the number up to its end.
    cases.push_back({"PrefixOfADrawNumberDoesNotMatch", MonthPageBuilder().Draw("6180", "1234").Build(),
                     "618", ResultVariant::Full, PageScan::NotOnPage, kEarlierWinning, kEarlierPrizes});
    cases.push_back(
        {"EmptyPage", "", "6180", ResultVariant::Full, PageScan::NotOnPage, kEarlierWinning, kEarlierPrizes});
    // The row exists, so the answer is CutShort and not NotOnPage, although nothing was read and
    // the result is unchanged.
    cases.push_back({"EndsBeforeTheWinningNumber", MonthPageBuilder().DrawRow("6180").Build(), "6180",
                     ResultVariant::WinningNumber, PageScan::CutShort, kEarlierWinning, kEarlierPrizes});
    // The prizes read before the end stay, the rest keep the earlier texts.
    cases.push_back({"EndsAfterTwoPrizes",
                     MonthPageBuilder()
                         .DrawRow("6180")
                         .WinningNumber("1234")
                         .Prize("ストレート", "905,900円")
                         .Prize("ボックス", "該当なし")
                         .Bytes(Sjis("<td>452,900"))
                         .Build(),
                     "6180",
                     ResultVariant::Full,
                     PageScan::CutShort,
                     "1234",
                     {"905,900", "該当なし", "3", "4"}});
    return cases;
}

class ScanResultPageTest : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(ScanResultPageTest, ReadsTheDrawsRow)
{
    const ScanCase& scanCase = GetParam();
    // The third member starts empty and is not compared below.
    DrawResult result{kEarlierWinning, kEarlierPrizes, {}};

    EXPECT_EQ(ScanResultPage(scanCase.page, scanCase.drawNumber, scanCase.variant, result),
              scanCase.expected);
    // The earlier texts are plain ASCII, which Sjis leaves unchanged, so expected and left-over
    // values can take the same path.
    EXPECT_EQ(result.winningNumber, Sjis(scanCase.winningNumber));
    for (std::size_t k = 0; k < result.prizes.size(); ++k) {
        EXPECT_EQ(result.prizes[k], Sjis(scanCase.prizes[k])) << "category " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ScanResultPageTest, ::testing::ValuesIn(ScanCases()),
                         [](const ::testing::TestParamInfo<ScanCase>& paramInfo) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique within the suite, which limits what a
                             // case may be called.
                             return paramInfo.param.name;
                         });

TEST(ScanResultPageTest, BinaryGarbageHoldsNoDraw)
{
    // Every byte value, lead bytes without trail bytes at line ends included.
    std::string garbage;
    // A fixed seed gives the same 262,144 bytes in each run, so a failure can be repeated.
    std::uint32_t state = 1;
    for (int i = 0; i < 1 << 18; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The first step
        // gives 2,745,024, and its bits 16 to 23 give the byte 41.
        state = state * 214013 + 2531011;
        garbage += static_cast<char>(state >> 16);
    }
    DrawResult result{kEarlierWinning, kEarlierPrizes, {}};
    // The appended text stops right after the digits with no "回" behind them, so even this near
    // match at the very end of the page is no draw row.
    EXPECT_EQ(ScanResultPage(garbage + Sjis(">第6180"), "6180", ResultVariant::Full, result),
              PageScan::NotOnPage);
    EXPECT_EQ(result.winningNumber, kEarlierWinning);
}

} // namespace
} // namespace kestrun
