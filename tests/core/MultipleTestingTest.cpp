#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "core/MultipleTesting.h"

namespace kestrun {
namespace {

// 0.005, 0.01, 0.03 and 0.04 scaled by 4, 3, 2 and 1, each at least the one
// before it.
TEST(MultipleTestingTest, HolmScalesEachPValueByTheTestsLeft)
{
    const std::vector<double> adjusted = HolmAdjusted({0.01, 0.04, 0.03, 0.005});
    ASSERT_EQ(adjusted.size(), 4u);
    EXPECT_DOUBLE_EQ(adjusted[0], 0.03);
    EXPECT_DOUBLE_EQ(adjusted[1], 0.06);
    EXPECT_DOUBLE_EQ(adjusted[2], 0.06);
    EXPECT_DOUBLE_EQ(adjusted[3], 0.02);
}

// Worked by hand in exact fractions: 2 of 10 fair coins is 2 × 56/1024; 3 of
// 5 at 1/10 is 2 × (0.0081 + 0.00045 + 0.00001); 614 and 800 of 7,054 at
// 1/10 summed exactly over their tails.
struct BinomialCase {
    std::int64_t successes;
    std::int64_t trials;
    double probability;
    double pValue;
};

TEST(MultipleTestingTest, TwoSidedPValueDoublesTheExactSmallerTail)
{
    const BinomialCase cases[] = {
        {2, 10, 0.5, 112.0 / 1024.0},
        {8, 10, 0.5, 112.0 / 1024.0},
        {3, 5, 0.1, 0.01712},
        {5, 10, 0.5, 1.0},
        {0, 0, 0.1, 1.0},
        {614, 7054, 0.1, 0.00023764173824541022},
        {800, 7054, 0.1, 0.00024257691223688688},
    };
    for (const BinomialCase& c : cases) {
        EXPECT_NEAR(BinomialTwoSidedPValue(c.successes, c.trials, c.probability), c.pValue, c.pValue * 1e-9)
            << c.successes << " of " << c.trials;
    }
}

// Every count of 20 trials at 0.3 against the distribution built by the
// recurrence P(k+1) = P(k) (n-k)/(k+1) p/(1-p).
TEST(MultipleTestingTest, TwoSidedPValueFollowsTheDistributionAtEveryCount)
{
    constexpr int n = 20;
    constexpr double p = 0.3;
    std::vector<double> law{std::pow(1.0 - p, n)};
    for (int k = 0; k < n; ++k) {
        law.push_back(law.back() * (n - k) / (k + 1) * p / (1.0 - p));
    }
    for (int k = 0; k <= n; ++k) {
        double lower = 0.0;
        double upper = 0.0;
        for (int i = 0; i <= n; ++i) {
            (i <= k ? lower : upper) += law[static_cast<std::size_t>(i)];
        }
        upper += law[static_cast<std::size_t>(k)];
        EXPECT_NEAR(BinomialTwoSidedPValue(k, n, p), std::min(1.0, 2.0 * std::min(lower, upper)), 1e-12) << k;
    }
}

// 10 fair coins: at most 1 head has 11/1024 < 2.5 %, at most 2 has 56/1024;
// at most 7 has 968/1024 < 97.5 %, at most 8 has 1013/1024.
TEST(MultipleTestingTest, BandRunsBetweenTheTwoAndAHalfPercentPoints)
{
    const BinomialBand band = BinomialChanceBand(10, 0.5);
    EXPECT_EQ(band.low, 2);
    EXPECT_EQ(band.high, 8);
}

TEST(MultipleTestingTest, PValueTextKeepsTwoPlacesOrThreeBelowOnePercent)
{
    EXPECT_EQ(PValueText(0.412), "0.41");
    EXPECT_EQ(PValueText(0.0042), "0.004");
}

} // namespace
} // namespace kestrun
