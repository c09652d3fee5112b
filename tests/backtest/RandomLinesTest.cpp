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

struct Numbers3ExpectationCase {
    const char* winningNumber;
    PlayType playType;
    double expected; // yen per line
};

class Numbers3ExpectedPayoutTest : public testing::TestWithParam<Numbers3ExpectationCase>
{
};

// Prizes 90,000 straight, 15,000 box, 52,000 set-straight, 7,500 set-box,
// 9,000 ミニ.
TEST_P(Numbers3ExpectedPayoutTest, EachCategorysChanceTimesItsPrize)
{
    const Numbers3ExpectationCase& c = GetParam();
    EXPECT_DOUBLE_EQ(
        ExpectedPayoutPerLine(c.winningNumber, c.playType, {90000, 15000, 52000, 7500, 9000}, Game::Numbers3),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WinningNumbers, Numbers3ExpectedPayoutTest,
    testing::Values(Numbers3ExpectationCase{"019", PlayType::Straight, 90000.0 / 1000},
                    Numbers3ExpectationCase{"777", PlayType::Straight, 90000.0 / 1000},
                    // 6 and 3 orders; 990 numbers can be bought without the triples.
                    Numbers3ExpectationCase{"019", PlayType::Box, 6 * 15000.0 / 990},
                    Numbers3ExpectationCase{"919", PlayType::Box, 3 * 15000.0 / 990},
                    Numbers3ExpectationCase{"777", PlayType::Box, 0.0},
                    Numbers3ExpectationCase{"019", PlayType::Set, (52000.0 + 5 * 7500.0) / 990},
                    Numbers3ExpectationCase{"919", PlayType::Set, (52000.0 + 2 * 7500.0) / 990},
                    // ミニ: one of the 100 last two digits, a triple too.
                    Numbers3ExpectationCase{"019", PlayType::Mini, 9000.0 / 100},
                    Numbers3ExpectationCase{"777", PlayType::Mini, 9000.0 / 100},
                    Numbers3ExpectationCase{"0190", PlayType::Straight, 0.0}));

// ナンバーズ4 sells no ミニ: its lines never win one.
TEST(RandomLines, NoMiniInNumbers4)
{
    EXPECT_EQ(ExpectedPayoutPerLine("1234", PlayType::Mini, {0, 0, 0, 0, 9000}, Game::Numbers4), 0.0);
}

struct Numbers3KindCase {
    PlayType playType;
    std::size_t purchasable;
    DigitSpan digits;
    bool soldRepeated; // "777", or "77" for ミニ
};

class Numbers3RandomLinesTest : public testing::TestWithParam<Numbers3KindCase>
{
};

// Every purchasable number once, on the line's own digits: no triple as box
// or set, and ミニ on 十の位 and 一の位 only.
TEST_P(Numbers3RandomLinesTest, EveryPurchasableNumberOnTheLinesDigits)
{
    const Numbers3KindCase& c = GetParam();
    ASSERT_EQ(PurchasableCount(c.playType, Game::Numbers3), c.purchasable);
    RandomGenerator random(9);
    const PatternList lines = RandomLines(c.purchasable, c.playType, random, Game::Numbers3);
    std::set<std::string> numbers;
    for (const NumberPattern& line : lines) {
        for (int position = 0; position < kPositionCount; ++position) {
            if (position < c.digits.first || position >= c.digits.End()) {
                EXPECT_EQ(line.digits[static_cast<std::size_t>(position)], 0);
            }
        }
        numbers.insert(NumberText(line, c.digits));
    }
    EXPECT_EQ(numbers.size(), c.purchasable);
    EXPECT_EQ(numbers.count(std::string(static_cast<std::size_t>(c.digits.count), '7')),
              c.soldRepeated ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(PlayTypes, Numbers3RandomLinesTest,
                         testing::Values(Numbers3KindCase{PlayType::Straight, 1000, {0, 3}, true},
                                         Numbers3KindCase{PlayType::Box, 990, {0, 3}, false},
                                         Numbers3KindCase{PlayType::Set, 990, {0, 3}, false},
                                         Numbers3KindCase{PlayType::Mini, 100, {1, 2}, true}));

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
