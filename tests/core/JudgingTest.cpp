/*
 * Checks how number lines are judged against a winning number, how the outcome is written as text
 * and how prizes turn into amounts. JudgeLines yields one hit kind per line plus a count per
 * category; ResultText takes those hit kinds with the same list of lines and prints the lines
 * under their sections. ComputeAmounts multiplies prize texts by hit counts, and two validators
 * decide which winning numbers and prize texts are accepted. Values per category are positional
 * throughout: straight, box, set straight, set box, mini.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/Judging.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

// Builds the patterns at the default width of four digits, so 771 becomes 0771. That suits ナンバーズ4
// lines only; the ナンバーズ3 and ミニ tests pass a width of their own.
PatternList Lines(std::initializer_list<int> values)
{
    PatternList lines;
    for (const int value : values) {
        lines.Append(PatternFromValue(value));
    }
    return lines;
}

constexpr HitKind kNone = HitKind::None;
constexpr HitKind kStraight = HitKind::Straight;
constexpr HitKind kBox = HitKind::Box;
constexpr HitKind kSetStraight = HitKind::SetStraight;
constexpr HitKind kSetBox = HitKind::SetBox;
constexpr HitKind kMini = HitKind::Mini;

// The expectations are positional: hitKinds[i] belongs to lines[i]. The counts are compared on
// their own, so a new row has to keep both in step by hand.
struct JudgeCase {
    // Becomes part of the test's name, so GoogleTest needs it unique within the table and free of
    // blanks and punctuation.
    const char* name;
    PlayType playType;
    const char* winningNumber;
    std::vector<int> lines;
    std::vector<HitKind> hitKinds;
    // Rows for ナンバーズ4 list four counts and leave the fifth, ミニ, to be initialised to 0, so a stray
    // ミニ hit would still fail the comparison.
    PerCategory<int> hitCounts;
    // Last and defaulted, so that a row without a game is a ナンバーズ4 case.
    Game game = Game::Numbers4;
};

class JudgeLinesTest : public testing::TestWithParam<JudgeCase>
{
};

TEST_P(JudgeLinesTest, SortsEveryLineIntoItsCategory)
{
    const JudgeCase& c = GetParam();
    PatternList lines;
    for (const int value : c.lines) {
        // The width depends on the play type as well as the game: a ミニ line has two digits, so
        // value 5 becomes 05 and can match the end of 105. At three digits it would be 005.
        lines.Append(PatternFromValue(value, LineDigits(c.game, c.playType)));
    }
    const Judgement judgement = JudgeLines(lines, c.game, c.playType, c.winningNumber);
    // Comparing whole vectors also checks the length: a line without a hit must still yield None
    // in its place, or later entries would shift against their lines.
    EXPECT_EQ(judgement.hitKinds, c.hitKinds);
    EXPECT_EQ(judgement.hitCounts, c.hitCounts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeLinesTest,
    testing::Values(
        JudgeCase{"StraightOnlyTheEqualLine",
                  PlayType::Straight,
                  "1234",
                  {1234, 4321},
                  {kStraight, kNone},
                  {1, 0, 0, 0}},
        JudgeCase{"StraightKeepsLeadingZero",
                  PlayType::Straight,
                  "0771",
                  {771, 7710},
                  {kStraight, kNone},
                  {1, 0, 0, 0}},
        JudgeCase{
            "BoxAnyOrder", PlayType::Box, "1122", {2211, 1212, 1123}, {kBox, kBox, kNone}, {0, 2, 0, 0}},
        JudgeCase{"BoxEqualLine", PlayType::Box, "1234", {1234}, {kBox}, {0, 1, 0, 0}},
        JudgeCase{"BoxAllSameDigits", PlayType::Box, "7777", {7777, 7770}, {kBox, kNone}, {0, 1, 0, 0}},
        JudgeCase{
            "BoxSameDigitsOtherCounts", PlayType::Box, "1122", {1112, 1222}, {kNone, kNone}, {0, 0, 0, 0}},
        JudgeCase{"SetEqualLineOnlySetStraight",
                  PlayType::Set,
                  "1234",
                  {1234, 1234},
                  {kSetStraight, kSetStraight},
                  {0, 0, 2, 0}},
        JudgeCase{"SetOtherOrderSetBox",
                  PlayType::Set,
                  "1234",
                  {1234, 4321, 5678},
                  {kSetStraight, kSetBox, kNone},
                  {0, 0, 1, 1}},
        JudgeCase{"DuplicatesEachCount",
                  PlayType::Straight,
                  "5678",
                  {5678, 5678, 5678},
                  {kStraight, kStraight, kStraight},
                  {3, 0, 0, 0}},
        JudgeCase{"TripleHasFourOrders",
                  PlayType::Set,
                  "1112",
                  {1112, 1121, 1211, 2111, 1122},
                  {kSetStraight, kSetBox, kSetBox, kSetBox, kNone},
                  {0, 0, 1, 3}},
        // Accepted as a winning number, but no line's text has a blank.
        JudgeCase{
            "BlankWinningNumberNeverHits", PlayType::Box, " 123", {123, 1230}, {kNone, kNone}, {0, 0, 0, 0}},
        JudgeCase{"NoLines", PlayType::Set, "1234", {}, {}, {0, 0, 0, 0}},
        JudgeCase{"Numbers3StraightOnlyTheEqualLine",
                  PlayType::Straight,
                  "012",
                  {12, 120, 210},
                  {kStraight, kNone, kNone},
                  {1, 0, 0, 0, 0},
                  Game::Numbers3},
        JudgeCase{"Numbers3BoxOnADoubleHasThreeOrders",
                  PlayType::Box,
                  "112",
                  {121, 211, 112, 122, 111},
                  {kBox, kBox, kBox, kNone, kNone},
                  {0, 3, 0, 0, 0},
                  Game::Numbers3},
        JudgeCase{"Numbers3BoxOnASingle",
                  PlayType::Box,
                  "123",
                  {321, 124},
                  {kBox, kNone},
                  {0, 1, 0, 0, 0},
                  Game::Numbers3},
        JudgeCase{"Numbers3SetStraightAndSetBox",
                  PlayType::Set,
                  "112",
                  {112, 121, 211, 221},
                  {kSetStraight, kSetBox, kSetBox, kNone},
                  {0, 0, 1, 2, 0},
                  Game::Numbers3},
        JudgeCase{"MiniMatchesTheLastTwoDigitsInOrder",
                  PlayType::Mini,
                  "123",
                  {23, 32, 12},
                  {kMini, kNone, kNone},
                  {0, 0, 0, 0, 1},
                  Game::Numbers3},
        JudgeCase{"MiniOnATriple",
                  PlayType::Mini,
                  "777",
                  {77, 70, 77},
                  {kMini, kNone, kMini},
                  {0, 0, 0, 0, 2},
                  Game::Numbers3},
        JudgeCase{"MiniKeepsTheLeadingZero",
                  PlayType::Mini,
                  "105",
                  {5, 50},
                  {kMini, kNone},
                  {0, 0, 0, 0, 1},
                  Game::Numbers3}),
    [](const testing::TestParamInfo<JudgeCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A section without hits is still printed, with なし in place of lines, and a line that missed, here
// 5678, appears nowhere. ナンバーズ4 gets four sections, without ミニ.
TEST(ResultTextTest, ListsEveryCategoryWithPositionsInTheWholeList)
{
    const PatternList lines = Lines({1234, 4321, 5678});
    const Judgement judgement = JudgeLines(lines, Game::Numbers4, PlayType::Set, "1234");
    EXPECT_EQ(ResultText(lines, judgement.hitKinds, Game::Numbers4, PlayType::Set).bytes,
              Sjis("\r\n<ストレート>\r\nなし\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\n00001:   [ 1234 ]\r\n"
                   "\r\n<セットボックス>\r\n00002:   [ 4321 ]\r\n"));
}

TEST(ResultTextTest, NumbersALineByItsPositionNotWithinItsSection)
{
    // The two misses in front push the hits to positions 3 and 4, so numbering restarted within
    // the section would show up as 00001 and 00002.
    const PatternList lines = Lines({5678, 1111, 1234, 1234});
    const Judgement judgement = JudgeLines(lines, Game::Numbers4, PlayType::Straight, "1234");
    EXPECT_EQ(ResultText(lines, judgement.hitKinds, Game::Numbers4, PlayType::Straight).bytes,
              Sjis("\r\n<ストレート>\r\n00003:   [ 1234 ]\r\n00004:   [ 1234 ]\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\nなし\r\n"
                   "\r\n<セットボックス>\r\nなし\r\n"));
}

TEST(ResultTextTest, ReadsOnlyAsFarAsBothListsReach)
{
    // A plan read from a file may hold fewer or more hit kinds than lines.
    const PatternList lines = Lines({1111, 2222, 3333});
    // The third line has no hit kind and is left out, while 2222 keeps its position, 00002.
    const std::vector<HitKind> fewer{kNone, kBox};
    // Two set box entries lie beyond the three lines. They must be ignored rather than used as
    // indexes into the list, so that section stays なし.
    const std::vector<HitKind> more{kNone, kNone, kStraight, kSetBox, kSetBox};
    EXPECT_EQ(ResultText(lines, fewer, Game::Numbers4, PlayType::Box).bytes,
              Sjis("\r\n<ストレート>\r\nなし\r\n"
                   "\r\n<ボックス>\r\n00002:   [ 2222 ]\r\n"
                   "\r\n<セットストレート>\r\nなし\r\n"
                   "\r\n<セットボックス>\r\nなし\r\n"));
    // The play type passed is box, yet 3333 is listed as a straight: the section follows the
    // stored hit kind, not the play type.
    EXPECT_EQ(ResultText(lines, more, Game::Numbers4, PlayType::Box).bytes,
              Sjis("\r\n<ストレート>\r\n00003:   [ 3333 ]\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\nなし\r\n"
                   "\r\n<セットボックス>\r\nなし\r\n"));
    // No hit kinds at all still gives the full set of sections, each reading なし.
    EXPECT_EQ(ResultText(lines, {}, Game::Numbers4, PlayType::Box).bytes,
              Sjis("\r\n<ストレート>\r\nなし\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\nなし\r\n"
                   "\r\n<セットボックス>\r\nなし\r\n"));
}

// For ナンバーズ3 the digits are separated by commas, and a fifth section for ミニ follows the other
// four, even when the play type is a set.
TEST(ResultTextTest, Numbers3AddsTheMiniSectionAndListsTheDigits)
{
    const PatternList sets{PatternFromValue(112, GameDigits(Game::Numbers3)),
                           PatternFromValue(121, GameDigits(Game::Numbers3))};
    const Judgement setJudgement = JudgeLines(sets, Game::Numbers3, PlayType::Set, "121");
    EXPECT_EQ(ResultText(sets, setJudgement.hitKinds, Game::Numbers3, PlayType::Set).bytes,
              Sjis("\r\n<ストレート>\r\nなし\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\n00002:  [ 1, 2, 1 ]\r\n"
                   "\r\n<セットボックス>\r\n00001:  [ 1, 1, 2 ]\r\n"
                   "\r\n<ミニ>\r\nなし\r\n"));

    // ミニ lines need the two-digit width for judging and for printing alike. Against 121 only the
    // last two digits count, so 21 hits and 45 does not, and the text lists two digits instead of
    // three.
    const DigitSpan mini = LineDigits(Game::Numbers3, PlayType::Mini);
    const PatternList minis{PatternFromValue(45, mini), PatternFromValue(21, mini)};
    const Judgement miniJudgement = JudgeLines(minis, Game::Numbers3, PlayType::Mini, "121");
    EXPECT_EQ(ResultText(minis, miniJudgement.hitKinds, Game::Numbers3, PlayType::Mini).bytes,
              Sjis("\r\n<ストレート>\r\nなし\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\nなし\r\n"
                   "\r\n<セットボックス>\r\nなし\r\n"
                   "\r\n<ミニ>\r\n00002:  [ 2, 1 ]\r\n"));
}

// The game comes last with a default, so the ナンバーズ4 rows can leave it out.
struct WinningNumberCase {
    const char* text;
    bool valid;
    Game game = Game::Numbers4;
};

class IsValidWinningNumberTest : public testing::TestWithParam<WinningNumberCase>
{
};

// Two conditions decide: the byte length equals the game's digit count, and the number read from
// the start of the text is not negative. "12ab" passes because 12 is read before the letters,
// "+123" because the sign still gives 123. "-001" has the right length but reads as -1, and "123"
// fails for ナンバーズ4 on length alone.
TEST_P(IsValidWinningNumberTest, NeedsAByteADigitWithALeadingValueInRange)
{
    const WinningNumberCase& c = GetParam();
    // The quotes in the failure message make a leading blank or an empty text visible.
    EXPECT_EQ(IsValidWinningNumber(c.text, c.game), c.valid) << '"' << c.text << '"';
}

// " 123" and "12ab" are four bytes with a value in range: accepted, and then
// match no line.
INSTANTIATE_TEST_SUITE_P(Cases, IsValidWinningNumberTest,
                         testing::Values(WinningNumberCase{"1234", true}, WinningNumberCase{"0000", true},
                                         WinningNumberCase{"9999", true}, WinningNumberCase{" 123", true},
                                         WinningNumberCase{"12ab", true}, WinningNumberCase{"+123", true},
                                         WinningNumberCase{"123", false}, WinningNumberCase{"12345", false},
                                         WinningNumberCase{"", false}, WinningNumberCase{"-123", false},
                                         WinningNumberCase{"-001", false},
                                         WinningNumberCase{"123", true, Game::Numbers3},
                                         WinningNumberCase{"000", true, Game::Numbers3},
                                         WinningNumberCase{"999", true, Game::Numbers3},
                                         WinningNumberCase{"1234", false, Game::Numbers3},
                                         WinningNumberCase{"12", false, Game::Numbers3},
                                         WinningNumberCase{"-12", false, Game::Numbers3}));

// Prize texts, hit counts and amounts share the category order, so entry i of amounts is prize i
// times count i.
struct AmountCase {
    const char* name;
    // The rows fill four entries; the fifth stays an empty string, which reads as a prize of 0.
    PerCategory<std::string> prizeTexts;
    PerCategory<int> hitCounts;
    PerCategory<std::string> amounts;
    std::string total;
};

class ComputeAmountsTest : public testing::TestWithParam<AmountCase>
{
};

// The amounts of ナンバーズ4's four categories.
std::vector<std::string> Numbers4Amounts(const PerCategory<std::string>& amounts)
{
    // Only the game's own four entries are compared. The expected rows leave the ミニ entry as an
    // empty string while ComputeAmounts writes "0" there, so comparing the whole arrays would fail
    // every row.
    const auto entries = EntriesOf(amounts, Game::Numbers4);
    return {entries.begin(), entries.end()};
}

TEST_P(ComputeAmountsTest, MultipliesAndSumsWithSeparators)
{
    const AmountCase& c = GetParam();
    const Amounts amounts = ComputeAmounts(c.prizeTexts, c.hitCounts);
    EXPECT_EQ(Numbers4Amounts(amounts.categories), Numbers4Amounts(c.amounts));
    // Covers the entry that Numbers4Amounts leaves out.
    EXPECT_EQ(amounts.categories[CategoryIndex(HitKind::Mini)], "0");
    EXPECT_EQ(amounts.total, c.total);
}

// 90,000 × 1 and 9,200 × 3 = 27,600 add up to 117,600. This plain TEST can share the fixture's
// name because GoogleTest registers the parameterised suite under its prefix, as
// Cases/ComputeAmountsTest.
TEST(ComputeAmountsTest, MiniCountsInTheTotal)
{
    const Amounts amounts = ComputeAmounts({"90,000", "", "", "", "9,200"}, {1, 0, 0, 0, 3});
    EXPECT_EQ(amounts.categories, (PerCategory<std::string>{"90,000", "0", "0", "0", "27,600"}));
    EXPECT_EQ(amounts.total, "117,600");
}

// Commas are skipped wherever they stand, so "9,9,9" is 999, and reading stops at the first other
// character, so "12x" × 5 is 60. Separators are set from the right and end after three groups:
// 400,000,000 × 10,000 is written 4000,000,000,000. Values are held to the signed 64-bit range at
// each stage: a text too large reads as the maximum, doubling it stays there, and so does the
// total when a second maximum is added. The negative row does the same at the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeAmountsTest,
    testing::Values(
        AmountCase{"ThreeHits", {"300000", "", "", ""}, {3, 0, 0, 0}, {"900,000", "0", "0", "0"}, "900,000"},
        AmountCase{"CommasIgnoredAndTotalSummed",
                   {"1,000", "9,9,9", "", ""},
                   {1, 1, 0, 0},
                   {"1,000", "999", "0", "0"},
                   "1,999"},
        AmountCase{
            "EveryCategory", {"1", "20", "300", "4000"}, {4, 3, 2, 1}, {"4", "60", "600", "4,000"}, "4,664"},
        AmountCase{"NoDigitsReadAsZero", {"abc", "", "-", "12x"}, {5, 5, 5, 5}, {"0", "0", "0", "60"}, "60"},
        // Beyond 32 bits, at most three separators.
        AmountCase{"Largest",
                   {"400,000,000", "150,000,000", "400,000,000", "400,000,000"},
                   {10000, 10000, 10000, 10000},
                   {"4000,000,000,000", "1500,000,000,000", "4000,000,000,000", "4000,000,000,000"},
                   "13500,000,000,000"},
        // Unchecked texts: saturated, never wrapped.
        AmountCase{"Saturates",
                   {"99999999999999999999", "9223372036854775807", "", ""},
                   {2, 1, 0, 0},
                   {"9223372036,854,775,807", "9223372036,854,775,807", "0", "0"},
                   "9223372036,854,775,807"},
        AmountCase{"NegativeSaturates",
                   {"-99999999999999999999", "-5", "", ""},
                   {3, 1, 0, 0},
                   {"-9223372036,854,775,808", "-5", "0", "0"},
                   "-9223372036,854,775,808"}),
    [](const testing::TestParamInfo<AmountCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ComputeAmountsTest, ReadsAnUncheckedJapaneseTextAsZero)
{
    // The first text has no leading digit, so its hit adds nothing, while 1,000 × 2 is still
    // counted. One unreadable prize must not spoil the other amounts or the total.
    const Amounts amounts = ComputeAmounts({Sjis("該当なし"), "1,000", "", ""}, {1, 2, 0, 0});
    EXPECT_EQ(amounts.categories, (PerCategory<std::string>{"0", "2,000", "0", "0", "0"}));
    EXPECT_EQ(amounts.total, "2,000");
}

// The text is a std::string rather than a pointer because some rows are built by Sjis() at run
// time and the case has to own the bytes.
struct PrizeCase {
    std::string text;
    HitKind category;
    bool valid;
};

class IsValidPrizeTextTest : public testing::TestWithParam<PrizeCase>
{
};

// Stricter than the reading in ComputeAmounts: a single character other than a digit or comma
// rejects the text, where ComputeAmounts would use the digits before it.
TEST_P(IsValidPrizeTextTest, AcceptsDigitsAndCommasUpToTheLimit)
{
    EXPECT_EQ(IsValidPrizeText(GetParam().text, GetParam().category), GetParam().valid)
        << '"' << GetParam().text << '"';
}

// The limits are inclusive and depend on the category: 150,000,000 for box, 400,000,000 for
// straight, set straight and set box. An empty text and a lone comma pass although they hold no
// digit. Signs, blanks, decimal points and full-width digits are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidPrizeTextTest,
    testing::Values(PrizeCase{"1,000", kStraight, true}, PrizeCase{"", kBox, true},
                    PrizeCase{",", kBox, true}, PrizeCase{"400,000,000", kStraight, true},
                    PrizeCase{"400000001", kStraight, false}, PrizeCase{"400,000,000", kSetStraight, true},
                    PrizeCase{"400,000,001", kSetStraight, false}, PrizeCase{"400,000,000", kSetBox, true},
                    PrizeCase{"400000001", kSetBox, false}, PrizeCase{"150,000,000", kBox, true},
                    PrizeCase{"150,000,001", kBox, false}, PrizeCase{"400000000", kBox, false},
                    PrizeCase{"12a", kStraight, false}, PrizeCase{" 100", kStraight, false},
                    PrizeCase{"-5", kStraight, false}, PrizeCase{"+5", kStraight, false},
                    PrizeCase{"1.5", kStraight, false}, PrizeCase{Sjis("１００"), kStraight, false},
                    PrizeCase{Sjis("該当なし"), kStraight, false},
                    PrizeCase{"99999999999999999999999", kStraight, false},
                    // 2^64 + 1 would wrap to 1 if the reading overflowed.
                    PrizeCase{"18446744073709551617", kStraight, false}));

} // namespace
} // namespace kestrun
