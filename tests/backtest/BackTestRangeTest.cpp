/*
 * Checks the range of draws a back-test covers by default, given nothing but a stored history.
 * Each case builds consecutively numbered draws and compares the first, last and start draw, or
 * expects no range at all.
 */
#include <gtest/gtest.h>
#include <optional>

#include "BackTestFixtures.h"
#include "backtest/BackTestRange.h"

namespace kestrun {
namespace {

struct RangeCase {
    std::size_t draws; // stored draws, numbered from `firstNumber` on
    int firstNumber;
    std::optional<BackTestRange> range;
};

class DefaultBackTestRangeTest : public testing::TestWithParam<RangeCase>
{
};

// The winning number is the same throughout; the cases differ in how many draws there are and
// where their numbering begins.
CNumbersDataBase NumberedHistory(std::size_t draws, int firstNumber)
{
    std::vector<std::pair<int, std::string>> list;
    for (std::size_t k = 0; k < draws; ++k) {
        list.emplace_back(firstNumber + static_cast<int>(k), "1234");
    }
    return History(list);
}

TEST_P(DefaultBackTestRangeTest, TheNewestThousandDrawsAnalysedFromTheOldest)
{
    const auto range = DefaultBackTestRange(NumberedHistory(GetParam().draws, GetParam().firstNumber));
    // Stops on a mismatch in presence, so the block below can read the expected range once one was
    // returned.
    ASSERT_EQ(range.has_value(), GetParam().range.has_value());
    if (range) {
        EXPECT_EQ(range->firstDraw, GetParam().range->firstDraw);
        EXPECT_EQ(range->lastDraw, GetParam().range->lastDraw);
        EXPECT_EQ(range->startDraw, GetParam().range->startDraw);
    }
}

// With 7054 draws the newest thousand begin at 7054 - 1000 + 1 = 6055. With 1000 draws that sum
// gives 1, but the oldest draw is left out, so the range begins at 2 and holds 999. A lone draw is
// its own range, and an empty history has none.
INSTANTIATE_TEST_SUITE_P(Histories, DefaultBackTestRangeTest,
                         testing::Values(RangeCase{0, 1, std::nullopt},
                                         RangeCase{1, 1, BackTestRange{1, 1, 1}},
                                         // Every draw but the oldest, which no draw before it predicts.
                                         RangeCase{5, 101, BackTestRange{102, 105, 101}},
                                         RangeCase{1000, 1, BackTestRange{2, 1000, 1}},
                                         RangeCase{1001, 1, BackTestRange{2, 1001, 1}},
                                         RangeCase{1002, 1, BackTestRange{3, 1002, 1}},
                                         RangeCase{7054, 1, BackTestRange{6055, 7054, 1}}));

} // namespace
} // namespace kestrun
