/*
 * Checks how digit statistics become rows of display text, and how the number at the start of such
 * a text is read back. The row tests share one three-draw history, small enough to work out by
 * hand; the parser runs over a table of texts.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "analysis/DigitStatistics.h"
#include "analysis/StatisticsText.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

CNumbersDataBase AnalysedDatabase()
{
    CNumbersDataBase db;
    db.m_drawNumbers = {"10", "13", "20"};
    db.m_winningNumbers = {"5555", "5525", "1234"};
    ComputeDigitStatistics(db, 0, [](int) {});
    return db;
}

TEST(StatisticsTextTest, RowShowsEveryStatisticOfTheCellInColumnOrder)
{
    const CNumbersDataBase db = AnalysedDatabase();
    // Tens digit 5 came up in draw 10 alone: 1 of 3 draws is 33.33, one appearance leaves no gap,
    // so the cycle is 0.00, and 5555 makes the all-equal rate 100.00.
    EXPECT_EQ(StatisticsRowOf(db, 2, 5),
              (StatisticsRow{"5", "1", "33.33", "0.00", "0", "0.00", "1", "100.00", "0", "0.00", "0", "0.00",
                             "0", "0.00", "10", Sjis("1:[0]　2:[1]　3:[3]"), "5"}));
    // Ones digit 5 came up in draws 10 and 13, so the cycle is 13 - 10 = 3.00, counted in draw
    // numbers and not in list places; 5555 and 5525 split its two appearances between all and
    // triple.
    EXPECT_EQ(StatisticsRowOf(db, 3, 5),
              (StatisticsRow{"5", "2", "66.67", "3.00", "1", "50.00", "1", "50.00", "1", "50.00", "0", "0.00",
                             "0", "0.00", "13", Sjis("1:[0]　2:[1]　3:[2]"), "5"}));
    // The ones digits drawn are 5, 5 and 4, so 9 has no successor to rank and shows dashes.
    EXPECT_EQ(StatisticsRowOf(db, 3, 9)[kTransitionBest3Column], SjisText{Sjis("1:[-]　2:[-]　3:[-]")});
}

TEST(StatisticsTextTest, ListsHoldEveryCellInDigitOrder)
{
    const CNumbersDataBase db = AnalysedDatabase();
    const PositionListRows lists = StatisticsListsOf(db);
    for (int position = 0; position < kPositionCount; ++position) {
        const auto& rows = lists[static_cast<std::size_t>(position)];
        ASSERT_EQ(rows.size(), 10u);
        for (int digit = 0; digit < kDigitCount; ++digit) {
            EXPECT_EQ(rows[static_cast<std::size_t>(digit)], StatisticsRowOf(db, position, digit));
        }
    }
}

struct DecimalCase {
    std::string_view text;
    double value;
};

class ReadLeadingDecimalTest : public testing::TestWithParam<DecimalCase>
{
};

TEST_P(ReadLeadingDecimalTest, ReadsTheNumberAtTheStart)
{
    EXPECT_EQ(ReadLeadingDecimal(GetParam().text), GetParam().value);
}

// Reading stops at the first character that cannot continue a plain decimal: a second point, or
// the e of an exponent. With no digit read the value is 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadLeadingDecimalTest,
                         testing::Values(DecimalCase{"10.25", 10.25}, DecimalCase{"123", 123.0},
                                         DecimalCase{"-3.5x", -3.5}, DecimalCase{"+2", 2.0},
                                         DecimalCase{" 7.", 7.0}, DecimalCase{".5", 0.5},
                                         DecimalCase{"1:[2]", 1.0}, DecimalCase{"1.2.3", 1.2},
                                         DecimalCase{"1e5", 1.0}, DecimalCase{"", 0.0}, DecimalCase{"-", 0.0},
                                         DecimalCase{".", 0.0}, DecimalCase{"abc", 0.0}));

} // namespace
} // namespace kestrun
