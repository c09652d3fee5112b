/*
 * Checks the data behind the charts: the heat map and its scale from 0 to 1, the appearance bars,
 * the gaps between appearances and the digit sums. Heat map and bars read statistics that Analysed
 * must have computed first, while gaps and sums are taken straight from the draws and a start
 * index. Expectations are worked out by hand on small histories; for the gaps, random histories
 * are also compared with the cycle of the statistics engine.
 */
#include <cstddef>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "AnalysedHistory.h"
#include "analysis/ChartSeries.h"
#include "analysis/DigitStatistics.h"

namespace kestrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A history with gaps in its draw numbers, so gaps in draws and in indexes
// differ.
CNumbersDataBase RandomHistory(unsigned seed, int draws)
{
    // The seed fixes the generator's sequence, but the distributions may map it differently in
    // another standard library, so the test on this history compares two calculations and not
    // fixed values.
    std::mt19937 random(seed);
    std::uniform_int_distribution digit(0, 9);
    std::uniform_int_distribution step(1, 3);
    std::vector<Draw> history;
    int drawNumber = 1;
    for (int k = 0; k < draws; ++k) {
        std::string number;
        for (int position = 0; position < kPositionCount; ++position) {
            number += static_cast<char>('0' + digit(random));
        }
        history.push_back({drawNumber, number});
        drawNumber += step(random);
    }
    return Database(history);
}

// Thousands digit 3 at draws 100, 110, 120 and 127; 5 once at 105.
const std::vector<Draw> kSmallHistory{
    {90, "3111"}, {100, "3456"}, {105, "5000"}, {110, "3999"}, {120, "3123"}, {127, "3000"},
};

TEST(ChartSeriesTest, NoAnalysisGivesNoHeatMapAndNoBars)
{
    const CNumbersDataBase db = Database(kSmallHistory);

    EXPECT_FALSE(HeatMapOf(db));
    EXPECT_FALSE(AppearanceBarsOf(db));
}

TEST(ChartSeriesTest, HeatMapHoldsTheEngineRatesAndTheirSpan)
{
    // From index 1, draw 90 is outside the range; the rate still divides by all six draws, so
    // digit 3 gets 4 / 6 and not 4 / 5.
    const CNumbersDataBase db = Analysed(Database(kSmallHistory), 1);

    const auto map = HeatMapOf(db);

    ASSERT_TRUE(map);
    for (std::size_t cell = 0; cell < kCellCount; ++cell) {
        EXPECT_EQ(map->rates[cell], db.m_appearanceRate[cell]) << cell;
    }
    // Thousands 3 is drawn in four of six draws; every position leaves some
    // digit undrawn.
    EXPECT_DOUBLE_EQ(map->highest, 4.0 / 6.0 * 100.0);
    EXPECT_EQ(map->lowest, 0.0);
}

struct LevelCase {
    double lowest;
    double highest;
    double rate;
    double level;
};

class HeatLevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(HeatLevelTest, PlacesTheRateOnTheScale)
{
    AppearanceHeatMap map;
    map.lowest = GetParam().lowest;
    map.highest = GetParam().highest;

    EXPECT_DOUBLE_EQ(HeatLevel(map, GetParam().rate), GetParam().level);
}

// On the scale from 8 to 12 a rate of 9 lies at (9 − 8) / (12 − 8) = 0.25; 7 and 13 are outside
// and are held at the ends.
INSTANTIATE_TEST_SUITE_P(Scale, HeatLevelTest,
                         testing::Values(LevelCase{8.0, 12.0, 8.0, 0.0}, LevelCase{8.0, 12.0, 12.0, 1.0},
                                         LevelCase{8.0, 12.0, 9.0, 0.25}, LevelCase{8.0, 12.0, 7.0, 0.0},
                                         LevelCase{8.0, 12.0, 13.0, 1.0},
                                         // Equal rates: no division by a zero span.
                                         LevelCase{10.0, 10.0, 10.0, 0.0}));

TEST(ChartSeriesTest, BarsAreTheAppearanceCountsOfTheRange)
{
    const CNumbersDataBase db = Analysed(Database(kSmallHistory), 1);

    const auto bars = AppearanceBarsOf(db);

    ASSERT_TRUE(bars);
    EXPECT_THAT((*bars)[0], ElementsAre(0, 0, 0, 4, 0, 1, 0, 0, 0, 0));
    // Units digits of the five draws from 3456 on: 6, 0, 9, 3, 0.
    EXPECT_THAT((*bars)[3], ElementsAre(2, 0, 0, 1, 0, 0, 1, 0, 0, 1));
    for (const auto& position : *bars) {
        // Each draw of the range adds one digit to each position, so every row of bars adds up to
        // the five draws.
        EXPECT_EQ(std::accumulate(position.begin(), position.end(), 0), 5);
    }
}

TEST(ChartSeriesTest, GapsFollowTheDrawNumbersFromTheStartDraw)
{
    const CNumbersDataBase db = Database(kSmallHistory);

    // The draw 90 before the start does not count.
    EXPECT_THAT(AppearanceGaps(db, 1, CellIndex(0, 3)),
                ElementsAre(AppearanceGap{110, 10}, AppearanceGap{120, 10}, AppearanceGap{127, 7}));
    // Starting one draw earlier makes 90 the first appearance, which turns 100 into the end of a
    // gap of 10.
    EXPECT_THAT(AppearanceGaps(db, 0, CellIndex(0, 3)).front(), (AppearanceGap{100, 10}));
    // One appearance, or none: no gap.
    EXPECT_THAT(AppearanceGaps(db, 1, CellIndex(0, 5)), IsEmpty());
    EXPECT_THAT(AppearanceGaps(db, 1, CellIndex(0, 7)), IsEmpty());
}

// The gap chart's line is the cycle: the mean of the plotted gaps must be the
// engine's cycle, and there is one gap fewer than appearances, in every cell.
TEST(ChartSeriesTest, GapsAverageToTheEngineCycleInEveryCell)
{
    for (const unsigned seed : {1U, 2U, 3U}) {
        const std::size_t start = seed * 7;
        const CNumbersDataBase db = Analysed(RandomHistory(seed, 300), start);
        for (int cell = 0; cell < kCellCount; ++cell) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " cell " << cell);
            const auto gaps = AppearanceGaps(db, start, cell);
            const auto index = static_cast<std::size_t>(cell);
            const auto appearances = static_cast<std::size_t>(db.m_appearanceCount[index]);
            // The zero case is kept apart because appearances - 1 would wrap round in an unsigned
            // type.
            ASSERT_EQ(gaps.size(), appearances == 0 ? 0 : appearances - 1);
            double total = 0.0;
            for (const AppearanceGap& gap : gaps) {
                total += static_cast<double>(gap.gap);
            }
            const double mean = gaps.empty() ? 0.0 : total / static_cast<double>(gaps.size());
            // The gaps add up to last minus first draw number, so their mean is that span over
            // appearances − 1; for draws 100, 110, 120 and 127 it is 27 / 3 = 9. With no gap both
            // sides are 0.
            EXPECT_DOUBLE_EQ(mean, db.m_cycle[index]);
        }
    }
}

// The sums cover the newest count draws at or after startIndex, listed from old to new.
struct SumCase {
    const char* name;
    std::size_t startIndex;
    std::size_t count;
    std::vector<DigitSum> sums;
};

class DigitSumsTest : public testing::TestWithParam<SumCase>
{
};

TEST_P(DigitSumsTest, NewestDrawsOfTheRange)
{
    EXPECT_EQ(DigitSums(Database(kSmallHistory), GetParam().startIndex, GetParam().count), GetParam().sums);
}

// 3999 gives 3 + 9 + 9 + 9 = 30. A count above the range takes the whole range, and a start index
// past the six draws gives an empty result instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Windows, DigitSumsTest,
    testing::Values(
        SumCase{"NewestTwo", 0, 2, {{120, 9}, {127, 3}}},
        SumCase{"MoreThanTheRange", 3, 100, {{110, 30}, {120, 9}, {127, 3}}},
        SumCase{"WholeHistory", 0, 100, {{90, 6}, {100, 18}, {105, 5}, {110, 30}, {120, 9}, {127, 3}}},
        SumCase{"None", 0, 0, {}}, SumCase{"StartPastTheEnd", 9, 100, {}}),
    [](const testing::TestParamInfo<SumCase>& param) { return param.param.name; });

TEST(ChartSeriesTest, DamagedDrawsHaveNoSumAndNoGap)
{
    // In draw 2 the hundreds place holds no digit: the draw loses its sum, and the gap for digit 1
    // runs from draw 1 straight to draw 3.
    CNumbersDataBase db = Database({{1, "1111"}, {2, "1x11"}, {3, "1111"}});
    // A damaged file left one draw without its winning number.
    db.m_drawNumbers.push_back("4");

    EXPECT_EQ(DigitSums(db, 0, 100), (std::vector<DigitSum>{{1, 4}, {3, 4}}));
    EXPECT_THAT(AppearanceGaps(db, 0, CellIndex(1, 1)), ElementsAre(AppearanceGap{3, 2}));
}

// ナンバーズ3: thirty cells span the heat map's scale, the bars have three
// positions and the sums run from 0 to 27.
TEST(ChartSeriesTest, Numbers3ChartsHoldThreePositions)
{
    CNumbersDataBase history = Database({{1, "999"}, {2, "000"}, {3, "919"}});
    // Set before the analysis, so that the statistics are computed for three positions.
    history.m_game = Game::Numbers3;
    const CNumbersDataBase db = Analysed(history, 0);

    const auto map = HeatMapOf(db);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->game, Game::Numbers3);
    EXPECT_DOUBLE_EQ(map->rates[CellIndex(2, 9)], 2.0 / 3.0 * 100.0);
    EXPECT_DOUBLE_EQ(map->highest, 2.0 / 3.0 * 100.0);
    EXPECT_EQ(map->lowest, 0.0);
    const auto bars = AppearanceBarsOf(db);
    ASSERT_TRUE(bars);
    EXPECT_THAT((*bars)[1], ElementsAre(1, 1, 0, 0, 0, 0, 0, 0, 0, 1));
    // The bars have room for four positions; the fourth stays at zero for this game.
    EXPECT_THAT((*bars)[3], testing::Each(0));
    EXPECT_EQ(DigitSums(db, 0, 100), (std::vector<DigitSum>{{1, 27}, {2, 0}, {3, 19}}));
}

TEST(ChartSeriesTest, Numbers3HeatMapSpansOnlyItsThirtyCells)
{
    // Every digit of every position once: all thirty rates are equal.
    CNumbersDataBase history;
    history.m_game = Game::Numbers3;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        history.m_drawNumbers.push_back(std::to_string(digit + 1));
        history.m_winningNumbers.push_back(std::string(3, static_cast<char>('0' + digit)));
    }
    const auto map = HeatMapOf(Analysed(history, 0));

    ASSERT_TRUE(map);
    // Each digit comes once in ten draws, 10 %. Unused fourth-position cells at 0 would pull the
    // lowest rate down to 0.
    EXPECT_DOUBLE_EQ(map->lowest, 10.0);
    EXPECT_DOUBLE_EQ(map->highest, 10.0);
    // Fewer than thirty cells are no analysis.
    CNumbersDataBase unanalysed = history;
    unanalysed.m_appearanceRate.assign(29, 0.0);
    EXPECT_FALSE(HeatMapOf(unanalysed));
}

} // namespace
} // namespace kestrun
