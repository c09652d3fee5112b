/*
 * Checks the figures and texts a back-test report is made of: return rates, yen amounts, totals
 * over a list of outcomes, the CSV rows and the summary text. Outcomes are built by hand through
 * one helper, which derives the cost from the line count, while the running balance is written out
 * in the tests.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "backtest/BackTestReport.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

struct RateCase {
    std::int64_t payout;
    std::int64_t cost;
    const char* text;
};

class ReturnRateTest : public testing::TestWithParam<RateCase>
{
};

TEST_P(ReturnRateTest, OneDecimalRoundedHalfUp)
{
    const RateCase& c = GetParam();
    EXPECT_EQ(ReturnRateText(c.payout, c.cost), c.text);
}

// 1 of 2000 is 0.05%, which rounds up to 0.1, while 1 of 2001 falls just below the half and gives
// 0.0. A cost of zero has no rate and shows a dash.
INSTANTIATE_TEST_SUITE_P(Rates, ReturnRateTest,
                         testing::Values(RateCase{0, 4000, "0.0"}, RateCase{3500, 4000, "87.5"},
                                         RateCase{1, 3, "33.3"}, RateCase{2, 3, "66.7"},
                                         RateCase{1, 2000, "0.1"}, RateCase{1, 2001, "0.0"},
                                         RateCase{900000, 200, "450000.0"}, RateCase{0, 0, "-"}));

TEST(YenText, CommasEveryThirdDigitAndTheSignInFront)
{
    EXPECT_EQ(YenText(0), "0");
    EXPECT_EQ(YenText(999), "999");
    EXPECT_EQ(YenText(-12400), "-12,400");
    EXPECT_EQ(YenText(1234567), "1,234,567");
}

// The balance is the running sum after this draw, not the draw's own result, and is stored as
// passed: after -400, a win of 37500 on two lines costing 400 makes 36700.
DrawOutcome Outcome(const char* drawNumber, std::size_t lines, PerCategory<int> hits, std::int64_t payout,
                    std::int64_t balance, bool skipped = false)
{
    DrawOutcome outcome;
    outcome.drawNumber = drawNumber;
    outcome.skipped = skipped;
    outcome.lines = lines;
    outcome.hits = hits;
    outcome.cost = static_cast<std::int64_t>(lines) * kLinePrice;
    outcome.payout = payout;
    outcome.balance = balance;
    return outcome;
}

TEST(BackTestTotals, RunsWithoutAWinSpanSkippedDrawsButNotWins)
{
    const std::vector<DrawOutcome> outcomes{
        Outcome("1", 2, {}, 0, -400),
        Outcome("2", 2, {0, 1, 0, 0}, 37500, 36700),
        Outcome("3", 2, {}, 0, 36300),
        Outcome("4", 0, {}, 0, 36300, true),
        Outcome("5", 2, {}, 0, 35900),
        Outcome("6", 2, {}, 0, 35500),
        Outcome("7", 2, {1, 0, 0, 1}, 900000, 935100),
    };
    // Draws 3, 5 and 6 form the longest run, 3. Skipped draw 4 neither ends the run nor adds to
    // it; ending it would give 2 and counting it 4. Draw 7 wins in two categories, and both hits
    // are counted.
    const BackTestTotals totals = TotalsOf(outcomes);
    EXPECT_EQ(totals.played, 6u);
    EXPECT_EQ(totals.skipped, 1u);
    EXPECT_EQ(totals.cost, 2400);
    EXPECT_EQ(totals.payout, 937500);
    EXPECT_EQ(totals.Balance(), 935100);
    EXPECT_EQ(totals.hits, (PerCategory<int>{1, 1, 0, 1}));
    EXPECT_EQ(totals.longestRunWithoutWin, 3u);
}

// A skipped draw still gets its row, with zeros for lines, hits, cost and payout and the balance
// carried over from the draw before.
TEST(BackTestCsv, HeaderThenOneRowPerDrawWithoutTotals)
{
    const std::vector<DrawOutcome> outcomes{Outcome("6990", 20, {0, 1, 0, 0}, 37500, 33500),
                                            Outcome("6991", 0, {}, 0, 33500, true)};
    EXPECT_EQ(
        OutcomesCsv(outcomes),
        SjisText{"draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,cost,payout,balance\n"
                 "6990,20,0,1,0,0,4000,37500,33500\n"
                 "6991,0,0,0,0,0,0,0,33500\n"});
}

TEST(BackTestTotalsText, TheMethodsFiguresThenTheBaselines)
{
    BackTestResult result;
    result.method = {Outcome("10", 2, {1, 0, 0, 0}, 900000, 899600), Outcome("11", 2, {}, 0, 899200)};
    result.baseline = {Outcome("10", 2, {}, 0, -400), Outcome("11", 2, {0, 0, 0, 0}, 0, -800)};
    result.baselineExpectedPayout = 72.4;
    const std::string text = TotalsText(result).bytes;
    // Each fragment must occur unbroken, so the lines inside one have to stay adjacent and in this
    // order. The method's rate is 900,000 / 800 = 112500.0%, the expected payout of 72.4 shows as
    // 72 yen, and the difference is 899,200 - (-800) = 900,000.
    for (const char* line :
         {"購入金額: 800円\n当選金額: 900,000円\n収支: 899,200円\n回収率: 112500.0%\n",
          "ストレート: 1回　ボックス: 0回\nセット（ストレート）: 0回\nセット（ボックス）: 0回\n",
          "最長連続はずれ: 1回\n", "購入金額: 800円\n当選金額: 0円\n収支: -800円\n回収率: 0.0%\n",
          "当選金額の期待値: 72円\n期待回収率: 9.0%\n", "ランダム選択との差: 900,000円\n"}) {
        EXPECT_NE(text.find(Sjis(line)), std::string::npos) << line;
    }
}

} // namespace
} // namespace kestrun
