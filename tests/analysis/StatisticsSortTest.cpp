#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/StatisticsSort.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

using testing::ElementsAre;

struct ComparisonCase {
    const char* a;
    const char* b;
    int ascending; // the sign of the comparison ascending; descending is its opposite
};

class CompareShownValuesTest : public testing::TestWithParam<ComparisonCase>
{
};

TEST_P(CompareShownValuesTest, OrdersByTheLeadingNumberInHundredths)
{
    const ComparisonCase c = GetParam();
    EXPECT_EQ(CompareShownValues(c.a, c.b, SortDirection::Ascending), c.ascending);
    EXPECT_EQ(CompareShownValues(c.a, c.b, SortDirection::Descending), -c.ascending);
}

INSTANTIATE_TEST_SUITE_P(
    ShownTexts, CompareShownValuesTest,
    testing::Values(ComparisonCase{"3", "12", -1}, ComparisonCase{"12", "3", 1}, ComparisonCase{"7", "7", 0},
                    // One hundredth apart is apart, even where the binary difference is just below 0.01.
                    ComparisonCase{"10.24", "10.25", -1}, ComparisonCase{"0.29", "0.28", 1},
                    ComparisonCase{"9.80", "9.8", 0}, ComparisonCase{"100.00", "99.99", 1},
                    // Less than a hundredth apart compares equal.
                    ComparisonCase{"1.004", "1.001", 0},
                    // A text that does not begin with a number reads as 0.
                    ComparisonCase{"", "0.00", 0}, ComparisonCase{"-", "0.01", -1},
                    ComparisonCase{"-1", "0", -1}));

TEST(StatisticsSortTest, TheBestNextDigitsColumnComparesEveryRowEqual)
{
    EXPECT_EQ(CompareShownValues(Sjis("1:[9]　2:[8]　3:[7]"), Sjis("1:[-]　2:[-]　3:[-]"),
                                 SortDirection::Ascending),
              0);
}

std::vector<StatisticsRow> RowsWithCounts(const std::vector<const char*>& counts)
{
    std::vector<StatisticsRow> rows;
    for (std::size_t digit = 0; digit < counts.size(); ++digit) {
        StatisticsRow row;
        row[kDigitColumn] = SjisText{std::to_string(digit)};
        row[kAppearanceCountColumn] = SjisText{counts[digit]};
        rows.push_back(row);
    }
    return rows;
}

TEST(StatisticsSortTest, RowsThatCompareEqualKeepTheirOrderInBothDirections)
{
    const auto rows = RowsWithCounts({"5", "3", "5", "1", "3"});
    std::vector<std::size_t> order{0, 1, 2, 3, 4};
    SortShownRows(order, rows, kAppearanceCountColumn, SortDirection::Ascending);
    EXPECT_THAT(order, ElementsAre(3, 1, 4, 0, 2));
    SortShownRows(order, rows, kAppearanceCountColumn, SortDirection::Descending);
    EXPECT_THAT(order, ElementsAre(0, 2, 1, 4, 3));
}

// A sort starts from the order shown, so an earlier sort decides among equals.
TEST(StatisticsSortTest, SortsTheRowsAsTheyAreShown)
{
    const auto rows = RowsWithCounts({"5", "3", "5", "1", "3"});
    std::vector<std::size_t> order{4, 3, 2, 1, 0};
    SortShownRows(order, rows, kAppearanceCountColumn, SortDirection::Descending);
    EXPECT_THAT(order, ElementsAre(2, 0, 4, 1, 3));
    SortShownRows(order, rows, kDigitColumn, SortDirection::Ascending);
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
}

} // namespace
} // namespace kestrun
