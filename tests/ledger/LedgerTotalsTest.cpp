/*
 * Sums one fixed list of draws over several date prefixes in a parameterized test, and checks
 * apart from it how totals written out by hand are put into words.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/text/Sjis.h"
#include "ledger/LedgerTotals.h"

namespace kestrun {
namespace {

DrawSettlement Draw(const char* date, std::int64_t cost, std::int64_t payout, DrawStatus status)
{
    DrawSettlement settlement;
    settlement.date = date;
    settlement.cost = cost;
    settlement.payout = payout;
    settlement.status = status;
    return settlement;
}

const std::vector<DrawSettlement> kDraws{
    Draw("2023-12-29", 1000, 0, DrawStatus::Settled),
    Draw("2024-03-29", 2000, 37500, DrawStatus::Settled),
    Draw("2024-04-01", 400, 0, DrawStatus::Settled),
    Draw("2024-04-02", 600, 0, DrawStatus::PrizeUnknown),
    Draw("", 800, 0, DrawStatus::Pending),
};

struct Period {
    std::string prefix;
    LedgerTotals totals;
};

class LedgerTotalsTest : public ::testing::TestWithParam<Period>
{
};

// Only settled draws count; the rest is open, and a draw without a date
// belongs to no year or month.
TEST_P(LedgerTotalsTest, CountsTheSettledDrawsOfThePeriod)
{
    EXPECT_EQ(TotalsOf(kDraws, GetParam().prefix), GetParam().totals);
}

// The figures are settled cost, settled payout, number of open draws and their cost. The empty
// prefix matches even the undated draw: 1000 + 2000 + 400 = 3400 is settled, and 600 + 800 = 1400
// is open in 2 draws. Under 2024 the first and the last draw drop out.
INSTANTIATE_TEST_SUITE_P(Periods, LedgerTotalsTest,
                         ::testing::Values(Period{"", {3400, 37500, 2, 1400}},
                                           Period{"2024", {2400, 37500, 1, 600}},
                                           Period{"2024-04", {400, 0, 1, 600}},
                                           Period{"2022", {0, 0, 0, 0}}));

TEST(LedgerTotalsTextTest, SaysTheFiguresInYenAndTheRateToATenth)
{
    // The rate is payout by cost: 37500 / 3400 is about 1102.94 %, shown as 1102.9%.
    EXPECT_EQ(TotalsText({3400, 37500, 2, 1400}),
              SjisText{Sjis("購入金額: 3,400円\n当選金額: 37,500円\n収支: 34,100円\n"
                            "回収率: 1102.9%\n未確定: 2回分 1,400円\n")});
    // Without a cost there is nothing to divide by, so a dash replaces the rate.
    EXPECT_EQ(TotalsText({}),
              SjisText{Sjis("購入金額: 0円\n当選金額: 0円\n収支: 0円\n回収率: -\n未確定: 0回分 0円\n")});
}

} // namespace
} // namespace kestrun
