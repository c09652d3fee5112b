/*
 * Checks the basic number types: four-digit patterns and their text, the classes by repeated
 * digits, box equivalence, and the numbered list built from them. Classification and box
 * equivalence both depend on how often each digit occurs and not on its place, so the tests run
 * them against counts worked out by combinatorics and against sorted digits as an independent key.
 * The list tests then cover numbering, removal and appending.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "core/DigitTally.h"
#include "core/LineText.h"
#include "core/NumberClass.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"

namespace kestrun {
namespace {

// Pads to four digits, so P(12) is 0012 and P(0) is 0000.
NumberPattern P(int value)
{
    return PatternFromValue(value);
}

// Digits are stored with the thousands first, which the comparison with 9876 pins down.
TEST(NumberPatternTest, NumberTextKeepsLeadingZeros)
{
    EXPECT_EQ(NumberText(NumberPattern{{0, 7, 7, 1}}), "0771");
    EXPECT_EQ(NumberText(P(12)), "0012");
    EXPECT_EQ(NumberText(P(0)), "0000");
    EXPECT_EQ(P(9876), (NumberPattern{{9, 8, 7, 6}}));
}

struct ClassCase {
    int value;
    NumberClass expected;
};

class ClassifyNumberTest : public testing::TestWithParam<ClassCase>
{
};

TEST_P(ClassifyNumberTest, ClassifiesByTally)
{
    EXPECT_EQ(ClassifyNumber(P(GetParam().value)), GetParam().expected) << GetParam().value;
}

// The repeated digit is placed at different positions, since the class must not depend on order.
INSTANTIATE_TEST_SUITE_P(
    Examples, ClassifyNumberTest,
    testing::Values(ClassCase{0, NumberClass::All}, ClassCase{1112, NumberClass::Triple},
                    ClassCase{2111, NumberClass::Triple}, ClassCase{1211, NumberClass::Triple},
                    ClassCase{1122, NumberClass::DoubleDouble}, ClassCase{1212, NumberClass::DoubleDouble},
                    ClassCase{2121, NumberClass::DoubleDouble}, ClassCase{1123, NumberClass::Double},
                    ClassCase{1213, NumberClass::Double}, ClassCase{3211, NumberClass::Double},
                    ClassCase{1234, NumberClass::Single}));

// By hand: single 10 × 9 × 8 × 7 = 5040; double 10 × 36 × 12 = 4320; triple 10 × 9 × 4 = 360;
// double-double 45 × 6 = 270; all 10. Together they make 10000, so each number has one class.
TEST(ClassifyNumberTest, CountsEveryClassOverAllNumbers)
{
    std::map<NumberClass, int> counts;
    for (int value = 0; value < 10000; ++value) {
        ++counts[ClassifyNumber(P(value))];
    }
    EXPECT_EQ(counts[NumberClass::Single], 5040);
    EXPECT_EQ(counts[NumberClass::Double], 4320);
    EXPECT_EQ(counts[NumberClass::Triple], 360);
    EXPECT_EQ(counts[NumberClass::DoubleDouble], 270);
    EXPECT_EQ(counts[NumberClass::All], 10);
}

TEST(DigitTallyTest, EntriesFollowFirstAppearance)
{
    // Three distinct digits fill three entries, and the unused fourth must have count 0.
    const DigitTally tally = BuildTally("3211");
    EXPECT_EQ(tally.entries[0].digit, '3');
    EXPECT_EQ(tally.entries[0].count, 1);
    EXPECT_EQ(tally.entries[1].digit, '2');
    EXPECT_EQ(tally.entries[2].digit, '1');
    EXPECT_EQ(tally.entries[2].count, 2);
    EXPECT_EQ(tally.entries[3].count, 0);
}

struct BoxCase {
    int a;
    int b;
    bool equivalent;
};

class BoxEquivalenceTest : public testing::TestWithParam<BoxCase>
{
};

// Tested both ways round, because a check that only looks up the first number's digits in the
// second could pass in one direction.
TEST_P(BoxEquivalenceTest, ComparesDigitsWithTheirCounts)
{
    EXPECT_EQ(IsBoxEquivalent(P(GetParam().a), P(GetParam().b)), GetParam().equivalent);
    EXPECT_EQ(IsBoxEquivalent(P(GetParam().b), P(GetParam().a)), GetParam().equivalent);
}

// 1123 and 1233 use the same digits in different counts, so they are not equivalent. The pair 12
// and 1200 is 0012 against 1200, which needs the leading zeros.
INSTANTIATE_TEST_SUITE_P(Examples, BoxEquivalenceTest,
                         testing::Values(BoxCase{1123, 3211, true}, BoxCase{1123, 1233, false},
                                         BoxCase{1122, 1112, false}, BoxCase{1234, 1234, true},
                                         BoxCase{7777, 7777, true}, BoxCase{1212, 2211, true},
                                         BoxCase{12, 1200, true}, BoxCase{1234, 1243, true},
                                         BoxCase{1234, 1235, false}));

TEST(BoxEquivalenceTest, PartitionsAllNumbersInto715Groups)
{
    // Box-equivalent exactly when the sorted digits agree.
    std::map<std::string, std::map<NumberClass, int>> groups;
    for (int value = 0; value < 10000; ++value) {
        std::string key = NumberText(P(value));
        std::ranges::sort(key);
        // The inner map serves as a set of the classes seen for this key; its value 1 means
        // nothing.
        groups[key][ClassifyNumber(P(value))] = 1;
    }
    // Choosing 4 digits out of 10 with repetition gives C(13,4) = 715.
    ASSERT_EQ(groups.size(), 715u);
    std::map<NumberClass, int> groupsPerClass;
    for (const auto& [key, classes] : groups) {
        // Orderings of the same digits must share one class, otherwise the count per class below
        // would be undefined.
        ASSERT_EQ(classes.size(), 1u);
        ++groupsPerClass[classes.begin()->first];
    }
    // C(10,4) = 210 singles, 10 × 36 = 360 doubles, C(10,2) = 45 double-doubles, 10 × 9 = 90
    // triples and 10 of one digit.
    EXPECT_EQ(groupsPerClass[NumberClass::Single], 210);
    EXPECT_EQ(groupsPerClass[NumberClass::Double], 360);
    EXPECT_EQ(groupsPerClass[NumberClass::DoubleDouble], 45);
    EXPECT_EQ(groupsPerClass[NumberClass::Triple], 90);
    EXPECT_EQ(groupsPerClass[NumberClass::All], 10);

    // The tally test agrees with the sorted-digit key on a sample of pairs.
    for (int a = 0; a < 10000; a += 37) {
        for (int b = 0; b < 10000; b += 41) {
            std::string ka = NumberText(P(a));
            std::string kb = NumberText(P(b));
            std::ranges::sort(ka);
            std::ranges::sort(kb);
            ASSERT_EQ(IsBoxEquivalent(P(a), P(b)), ka == kb) << a << " " << b;
        }
    }
}

TEST(LineTextTest, FormatsLineNumberAndDigits)
{
    // The index counts from 0 and the printed number from 1, padded to five digits; a sixth digit
    // widens the text instead of being cut.
    EXPECT_EQ(FormatLineText(2, NumberPattern{{0, 7, 7, 1}}), "00003:   [ 0771 ]");
    EXPECT_EQ(FormatLineText(0, P(12)), "00001:   [ 0012 ]");
    EXPECT_EQ(FormatLineText(99999, P(1234)), "100000:   [ 1234 ]");
}

TEST(LineTextTest, ListTextEndsEveryLineWithCrLf)
{
    // An empty list gives an empty text, without even a line end.
    EXPECT_EQ(ListText(PatternList{}), SjisText{});
    EXPECT_EQ(ListText(PatternList{P(1234), P(5)}), SjisText{"00001:   [ 1234 ]\r\n00002:   [ 0005 ]\r\n"});
}

TEST(PatternListTest, RemovingRenumbersTheLaterLines)
{
    // Line numbers are not stored but follow from the position, so 2222 moves up to 00001.
    PatternList list{P(1111), P(2222), P(3333)};
    list.RemoveAt(0);
    EXPECT_EQ(list, (PatternList{P(2222), P(3333)}));
    EXPECT_EQ(ListText(list), SjisText{"00001:   [ 2222 ]\r\n00002:   [ 3333 ]\r\n"});
}

TEST(PatternListTest, AppendAllKeepsDuplicatesAndWorksOnItself)
{
    PatternList list{P(1), P(2)};
    list.AppendAll(PatternList{P(2)});
    EXPECT_EQ(list, (PatternList{P(1), P(2), P(2)}));
    // Source and target are the same list here, so the append must stop at the three original
    // lines while the list grows. Entry 3 is then the first copy, P(1).
    list.AppendAll(list);
    EXPECT_EQ(list.Size(), 6u);
    EXPECT_EQ(list[3], P(1));
}

} // namespace
} // namespace kestrun
