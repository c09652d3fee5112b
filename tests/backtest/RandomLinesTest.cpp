#include <gtest/gtest.h>
#include <set>
#include <string>

#include "backtest/RandomLines.h"

namespace kestrun {
namespace {

int Value(const NumberPattern& pattern)
{
    return ((pattern.digits[0] * 10 + pattern.digits[1]) * 10 + pattern.digits[2]) * 10 + pattern.digits[3];
}

struct ExpectationCase {
    const char* winningNumber;
    PlayType playType;
    double expected; // yen per line
};

class ExpectedPayoutTest : public testing::TestWithParam<ExpectationCase>
{
};

// Prizes 1,000,000 straight, 40,000 box, 500,000 set-straight, 20,000 set-box.
TEST_P(ExpectedPayoutTest, EachCategorysChanceTimesItsPrize)
{
    const ExpectationCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ExpectedPayoutPerLine(c.winningNumber, c.playType, {1000000, 40000, 500000, 20000}),
                     c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WinningNumbers, ExpectedPayoutTest,
    testing::Values(ExpectationCase{"1234", PlayType::Straight, 1000000.0 / 10000},
                    ExpectationCase{"1111", PlayType::Straight, 1000000.0 / 10000},
                    // 24, 12, 6 and 4 orders of the digits; 9,990 numbers can be bought.
                    ExpectationCase{"1234", PlayType::Box, 24 * 40000.0 / 9990},
                    ExpectationCase{"1123", PlayType::Box, 12 * 40000.0 / 9990},
                    ExpectationCase{"1212", PlayType::Box, 6 * 40000.0 / 9990},
                    ExpectationCase{"1112", PlayType::Box, 4 * 40000.0 / 9990},
                    ExpectationCase{"1111", PlayType::Box, 0.0},
                    ExpectationCase{"0912", PlayType::Set, (500000.0 + 23 * 20000.0) / 9990},
                    ExpectationCase{"1112", PlayType::Set, (500000.0 + 3 * 20000.0) / 9990},
                    ExpectationCase{"12", PlayType::Straight, 0.0}));

TEST(RandomLines, DifferentPurchasableNumbersAsManyAsAsked)
{
    RandomGenerator random(5);
    for (const PlayType playType : {PlayType::Straight, PlayType::Box, PlayType::Set}) {
        const PatternList lines = RandomLines(PurchasableCount(playType), playType, random);
        std::set<int> values;
        for (const NumberPattern& line : lines) {
            values.insert(Value(line));
        }
        EXPECT_EQ(values.size(), PurchasableCount(playType));
        EXPECT_EQ(values.count(7777), playType == PlayType::Straight ? 1u : 0u);
    }
}

// 32,768 values do not divide into 10,000 evenly; drawing again past the
// last whole multiple keeps the low indexes from coming up more often.
TEST(RandomLines, EveryIndexEquallyLikely)
{
    RandomGenerator random(1);
    constexpr std::size_t kCount = 10000;
    constexpr int kDraws = 2000000;
    int low = 0;
    for (int k = 0; k < kDraws; ++k) {
        low += UniformIndex(random, kCount) < 2768 ? 1 : 0;
    }
    // Expected 553,600 with a standard deviation of about 630; the plain
    // remainder would give about 675,000.
    EXPECT_NEAR(low, 553600, 4000);
}

} // namespace
} // namespace kestrun
