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

struct JudgeCase {
    const char* name;
    PlayType playType;
    const char* winningNumber;
    std::vector<int> lines;
    std::vector<HitKind> hitKinds;
    PerCategory<int> hitCounts;
};

class JudgeLinesTest : public testing::TestWithParam<JudgeCase>
{
};

TEST_P(JudgeLinesTest, SortsEveryLineIntoItsCategory)
{
    const JudgeCase& c = GetParam();
    PatternList lines;
    for (const int value : c.lines) {
        lines.Append(PatternFromValue(value));
    }
    const Judgement judgement = JudgeLines(lines, c.playType, c.winningNumber);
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
        JudgeCase{"NoLines", PlayType::Set, "1234", {}, {}, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<JudgeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ResultTextTest, ListsEveryCategoryWithPositionsInTheWholeList)
{
    const PatternList lines = Lines({1234, 4321, 5678});
    const Judgement judgement = JudgeLines(lines, PlayType::Set, "1234");
    EXPECT_EQ(ResultText(lines, judgement.hitKinds).bytes,
              Sjis("\r\n<ストレート>\r\nなし\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\n00001:   [ 1234 ]\r\n"
                   "\r\n<セットボックス>\r\n00002:   [ 4321 ]\r\n"));
}

TEST(ResultTextTest, NumbersALineByItsPositionNotWithinItsSection)
{
    const PatternList lines = Lines({5678, 1111, 1234, 1234});
    const Judgement judgement = JudgeLines(lines, PlayType::Straight, "1234");
    EXPECT_EQ(ResultText(lines, judgement.hitKinds).bytes,
              Sjis("\r\n<ストレート>\r\n00003:   [ 1234 ]\r\n00004:   [ 1234 ]\r\n"
                   "\r\n<ボックス>\r\nなし\r\n"
                   "\r\n<セットストレート>\r\nなし\r\n"
                   "\r\n<セットボックス>\r\nなし\r\n"));
}

TEST(ResultTextTest, ReadsOnlyAsFarAsBothListsReach)
{
    // A plan read from a file may hold fewer or more hit kinds than lines.
    const PatternList lines = Lines({1111, 2222, 3333});
    const std::vector<HitKind> fewer{kNone, kBox};
    const std::vector<HitKind> more{kNone, kNone, kStraight, kSetBox, kSetBox};
    EXPECT_EQ(ResultText(lines, fewer).bytes, Sjis("\r\n<ストレート>\r\nなし\r\n"
                                                   "\r\n<ボックス>\r\n00002:   [ 2222 ]\r\n"
                                                   "\r\n<セットストレート>\r\nなし\r\n"
                                                   "\r\n<セットボックス>\r\nなし\r\n"));
    EXPECT_EQ(ResultText(lines, more).bytes, Sjis("\r\n<ストレート>\r\n00003:   [ 3333 ]\r\n"
                                                  "\r\n<ボックス>\r\nなし\r\n"
                                                  "\r\n<セットストレート>\r\nなし\r\n"
                                                  "\r\n<セットボックス>\r\nなし\r\n"));
    EXPECT_EQ(ResultText(lines, {}).bytes, Sjis("\r\n<ストレート>\r\nなし\r\n"
                                                "\r\n<ボックス>\r\nなし\r\n"
                                                "\r\n<セットストレート>\r\nなし\r\n"
                                                "\r\n<セットボックス>\r\nなし\r\n"));
}

struct WinningNumberCase {
    const char* text;
    bool valid;
};

class IsValidWinningNumberTest : public testing::TestWithParam<WinningNumberCase>
{
};

TEST_P(IsValidWinningNumberTest, NeedsFourBytesWithALeadingValueUpTo9999)
{
    EXPECT_EQ(IsValidWinningNumber(GetParam().text), GetParam().valid) << '"' << GetParam().text << '"';
}

// " 123" and "12ab" are four bytes with a value in range: accepted, and then
// match no line.
INSTANTIATE_TEST_SUITE_P(Cases, IsValidWinningNumberTest,
                         testing::Values(WinningNumberCase{"1234", true}, WinningNumberCase{"0000", true},
                                         WinningNumberCase{"9999", true}, WinningNumberCase{" 123", true},
                                         WinningNumberCase{"12ab", true}, WinningNumberCase{"+123", true},
                                         WinningNumberCase{"123", false}, WinningNumberCase{"12345", false},
                                         WinningNumberCase{"", false}, WinningNumberCase{"-123", false},
                                         WinningNumberCase{"-001", false}));

struct AmountCase {
    const char* name;
    PerCategory<std::string> prizeTexts;
    PerCategory<int> hitCounts;
    PerCategory<std::string> amounts;
    std::string total;
};

class ComputeAmountsTest : public testing::TestWithParam<AmountCase>
{
};

TEST_P(ComputeAmountsTest, MultipliesAndSumsWithSeparators)
{
    const AmountCase& c = GetParam();
    const Amounts amounts = ComputeAmounts(c.prizeTexts, c.hitCounts);
    EXPECT_EQ(amounts.categories, c.amounts);
    EXPECT_EQ(amounts.total, c.total);
}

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
    const Amounts amounts = ComputeAmounts({Sjis("該当なし"), "1,000", "", ""}, {1, 2, 0, 0});
    EXPECT_EQ(amounts.categories, (PerCategory<std::string>{"0", "2,000", "0", "0"}));
    EXPECT_EQ(amounts.total, "2,000");
}

struct PrizeCase {
    std::string text;
    HitKind category;
    bool valid;
};

class IsValidPrizeTextTest : public testing::TestWithParam<PrizeCase>
{
};

TEST_P(IsValidPrizeTextTest, AcceptsDigitsAndCommasUpToTheLimit)
{
    EXPECT_EQ(IsValidPrizeText(GetParam().text, GetParam().category), GetParam().valid)
        << '"' << GetParam().text << '"';
}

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
