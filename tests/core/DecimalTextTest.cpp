/*
 * Checks the conversions between decimal text and numbers with two tables of cases. One reads the
 * integer at the start of a text and holds it at the 64-bit limits; the other puts commas into a
 * text of digits and compares texts only.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "core/DecimalText.h"

namespace kestrun {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct LeadingIntegerCase {
    const char* text;
    std::int64_t expected;
};

class ReadLeadingIntegerTest : public testing::TestWithParam<LeadingIntegerCase>
{
};

TEST_P(ReadLeadingIntegerTest, ReadsLikeTheRuntimeButNeverWraps)
{
    EXPECT_EQ(ReadLeadingInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Text without a leading number gives 0, and a sign counts only when a digit follows it directly,
// so "- 5" and "--5" are 0. The values past the limits would look harmless if they wrapped:
// 18446744073709551621 is 2^64 + 5 and would come out as 5. In the same way 4294967297 is 2^32 + 1
// and would shrink to 1 in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLeadingIntegerTest,
    testing::Values(
        LeadingIntegerCase{"123", 123}, LeadingIntegerCase{"0012", 12}, LeadingIntegerCase{"  \t42abc", 42},
        LeadingIntegerCase{"12 34", 12}, LeadingIntegerCase{"-17", -17}, LeadingIntegerCase{"+8", 8},
        LeadingIntegerCase{"", 0}, LeadingIntegerCase{"abc", 0}, LeadingIntegerCase{"- 5", 0},
        LeadingIntegerCase{"--5", 0}, LeadingIntegerCase{"a1", 0},
        // Beyond 32 bits: read in full.
        LeadingIntegerCase{"4294967297", 4294967297},
        // At and beyond the 64-bit limits: the nearer limit, never a wrapped value.
        LeadingIntegerCase{"9223372036854775807", kMax}, LeadingIntegerCase{"9223372036854775808", kMax},
        LeadingIntegerCase{"18446744073709551621", kMax},
        LeadingIntegerCase{"0000000000000000000000000000123", 123},
        LeadingIntegerCase{"99999999999999999999999999999999999999", kMax},
        LeadingIntegerCase{"-9223372036854775807", kMin + 1},
        LeadingIntegerCase{"-9223372036854775808", kMin}, LeadingIntegerCase{"-18446744073709551617", kMin}));

struct SeparatorCase {
    const char* text;
    const char* expected;
};

class InsertThousandsSeparatorsTest : public testing::TestWithParam<SeparatorCase>
{
};

TEST_P(InsertThousandsSeparatorsTest, PutsAtMostThreeCommasFromTheRight)
{
    EXPECT_EQ(InsertThousandsSeparators(GetParam().text), GetParam().expected);
}

// The last case has 13 digits: commas go in after 3, 6 and 9 digits from the right, and the four
// digits left stay together as "1234".
INSTANTIATE_TEST_SUITE_P(Cases, InsertThousandsSeparatorsTest,
                         testing::Values(SeparatorCase{"", ""}, SeparatorCase{"0", "0"},
                                         SeparatorCase{"999", "999"}, SeparatorCase{"1000", "1,000"},
                                         SeparatorCase{"999999", "999,999"},
                                         SeparatorCase{"1234567", "1,234,567"},
                                         SeparatorCase{"123456789", "123,456,789"},
                                         SeparatorCase{"2147483647", "2,147,483,647"},
                                         SeparatorCase{"999999999999", "999,999,999,999"},
                                         SeparatorCase{"1234567890123", "1234,567,890,123"}));

} // namespace
} // namespace kestrun
