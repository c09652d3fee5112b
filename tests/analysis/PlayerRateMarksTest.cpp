/*
 * Checks how counted rates are judged against chance and how the verdict is put into words.
 * MarkPlayerRates turns a table into one mark per rate, in the same order, and PlayerRateCells and
 * PlayerRateSummary then take the rate or table together with its marks. The expected p-values
 * come from a separate term-by-term sum, so the tests do not lean on the code they check.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

#include "analysis/PlayerRateMarks.h"

namespace kestrun {
namespace {

// Twice the smaller tail of the binomial distribution, summed term by term.
double TwoSidedBinomial(std::int64_t hits, std::int64_t trials, double chance)
{
    // Each term is computed through lgamma, as the factorials themselves would soon overflow a
    // double. The term for k == hits goes into both tails, so twice the smaller can exceed 1 and
    // is capped: 5 of 50 at 0.1 gives tails of about 0.62 and 0.57, hence 1.0.
    double lower = 0.0;
    double upper = 0.0;
    for (std::int64_t k = 0; k <= trials; ++k) {
        const double term = std::exp(std::lgamma(static_cast<double>(trials) + 1.0) -
                                     std::lgamma(static_cast<double>(k) + 1.0) -
                                     std::lgamma(static_cast<double>(trials - k) + 1.0)) *
                            std::pow(chance, static_cast<double>(k)) *
                            std::pow(1.0 - chance, static_cast<double>(trials - k));
        lower += k <= hits ? term : 0.0;
        upper += k >= hits ? term : 0.0;
    }
    return std::min(1.0, 2.0 * std::min(lower, upper));
}

// 0 and 12 of 50 where 5 are expected lie outside chance even after Holm's
// adjustment over the three rates (0.0064 × 3 and 0.0103 × 2); 5 of 50 does not.
const PlayerRateTable kTable{
    {"試し"},
    {{{"少ない"}, 0, 50, 0.1}, {{"ふつう"}, 5, 50, 0.1}, {{"多い"}, 12, 50, 0.1}},
    {},
};

TEST(PlayerRateMarksTest, MarksFollowTheBinomialLawWithHolmOverTheTable)
{
    const std::vector<PlayerRateMark> marks = MarkPlayerRates(kTable);

    ASSERT_EQ(marks.size(), std::size_t{3});
    std::array<double, 3> raw{};
    for (std::size_t k = 0; k < 3; ++k) {
        const PlayerRate& rate = kTable.rates[k];
        raw[k] = TwoSidedBinomial(rate.hits, rate.trials, rate.chance);
        EXPECT_NEAR(marks[k].pValue, raw[k], 1e-9) << k;
    }
    // Holm by hand: 多い is smallest (× 3), then 少ない (× 2), then ふつう (× 1).
    EXPECT_NEAR(marks[2].adjustedP, 3 * raw[2], 1e-9);
    // Holm's adjusted values may not fall as the raw ones rise, hence the maximum with the step
    // before: about 0.0193 from 多い against 0.0206 of its own, so 0.0206 stands.
    EXPECT_NEAR(marks[0].adjustedP, std::max(3 * raw[2], 2 * raw[0]), 1e-9);
    EXPECT_NEAR(marks[1].adjustedP, 1.0, 1e-9);
    EXPECT_TRUE(marks[0].outsideChance);
    EXPECT_FALSE(marks[1].outsideChance);
    EXPECT_TRUE(marks[2].outsideChance);
}

TEST(PlayerRateMarksTest, OneRateAloneKeepsItsPValue)
{
    const PlayerRateTable single{{"一つ"}, {{{"多い"}, 12, 50, 0.1}}, {}};

    const std::vector<PlayerRateMark> marks = MarkPlayerRates(single);

    // With one rate in the table the Holm factor is 1.
    ASSERT_EQ(marks.size(), std::size_t{1});
    EXPECT_DOUBLE_EQ(marks[0].adjustedP, marks[0].pValue);
}

TEST(PlayerRateMarksTest, CellsAndSummaryNameTheRateFurthestFromChance)
{
    const std::vector<PlayerRateMark> marks = MarkPlayerRates(kTable);

    // 12 / 50 prints as 24.00%. The p column shows the adjusted value: the raw 0.0064 would round
    // to 0.01, not 0.02.
    const auto cells = PlayerRateCells(kTable.rates[2], marks[2]);
    const std::array<std::string, kPlayerRateColumns> expected{"多い",   "12",   "50",    "24.00%",
                                                               "10.00%", "0.02", "範囲外"};
    for (std::size_t column = 0; column < cells.size(); ++column) {
        EXPECT_EQ(cells[column].bytes, expected[column]) << column;
    }
    // Column 6 holds the verdict and stays blank for a rate within chance.
    EXPECT_EQ(PlayerRateCells(kTable.rates[1], marks[1])[6].bytes, "");
    // Both 少ない and 多い are outside, but the summary names just one: 多い, whose raw p of 0.0064 is
    // below 0.0103.
    EXPECT_EQ(PlayerRateSummary(kTable, marks).bytes,
              "試し: 3件中2件が偶然の範囲外（多い: 24.00%、補正p = 0.02）");
}

TEST(PlayerRateMarksTest, NothingCountedShowsNoRateAndStaysWithinChance)
{
    const PlayerRateTable empty{{"水曜"}, {{{"水曜 百の位 1"}, 0, 0, 0.1}}, {}};

    const std::vector<PlayerRateMark> marks = MarkPlayerRates(empty);

    // With no trials there is no quotient to print, so a dash takes its place. The summary
    // likewise drops the bracketed part when no rate is outside chance.
    EXPECT_EQ(PlayerRateCells(empty.rates[0], marks[0])[3].bytes, "-");
    EXPECT_FALSE(marks[0].outsideChance);
    EXPECT_EQ(PlayerRateSummary(empty, marks).bytes, "水曜: 1件中0件が偶然の範囲外");
}

} // namespace
} // namespace kestrun
