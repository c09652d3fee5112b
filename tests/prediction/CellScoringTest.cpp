/*
 * Checks the points given to the 40 cells, one per position and digit, and what is then done with
 * them: ranking the cells and excluding some. Each scoring test starts from AnalysedDatabase,
 * whose statistics are neutral for most bonuses, and changes just the values its bonus reads. The
 * cycle bonus is the exception, since a cycle of 0 earns points; tests of other bonuses therefore
 * set every cycle to 1e6.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "PredictionFixtures.h"
#include "prediction/CellScoring.h"

namespace kestrun {
namespace {

int ScoreAt(const CellScores& scores, int position, int digit)
{
    // Cells run position by position, ten digits each: position 1, digit 3 is cell 13, and the
    // plain index 7 used below is the thousands digit 7.
    return scores[static_cast<std::size_t>(CellIndex(position, digit))];
}

struct CycleCase {
    const char* lastSeen;
    int points;
};

TEST(CellScoringTest, CycleBonusFollowsTheWorkedExample)
{
    // Cycle 9.7 (read as 9), target draw 1500, thousands digit 7 last seen at the given draw.
    for (const CycleCase c : {CycleCase{"1488", 7}, CycleCase{"1491", 4}, CycleCase{"1494", 1},
                              CycleCase{"1496", 0}, CycleCase{"1480", 10}}) {
        // Digit 7 also leads in draw 1000; only its latest draw may count, or every case would
        // reach the full 10 points. With G the draws since then and D = 9 - G, the points are 4 -
        // D, held between 0 and 10: draw 1488 gives G = 12, D = -3 and 7 points, draw 1496 gives D
        // = 5 and 0.
        CNumbersDataBase database = AnalysedDatabase({{"1000", "7000"}, {c.lastSeen, "7111"}});
        database.m_cycle[7] = 9.7;
        EXPECT_EQ(ScoreCells(database, "", 1500)[7], c.points) << c.lastSeen;
    }
}

TEST(CellScoringTest, NeverSeenDigitGetsTheFullCycleBonus)
{
    const CNumbersDataBase database = AnalysedDatabase({{"1499", "1111"}});
    const CellScores scores = ScoreCells(database, "", 1500);
    EXPECT_EQ(ScoreAt(scores, 0, 5), 10); // G = 1500
    EXPECT_EQ(ScoreAt(scores, 0, 1), 5);  // G = 1, D = -1
}

TEST(CellScoringTest, GapBonusCountsTheFirstMatchingFrequentGap)
{
    CNumbersDataBase database = AnalysedDatabase({{"1491", "0300"}});
    database.m_cycle.assign(40, 1e6); // D far above 4: no cycle points
    // Digit 3 was last seen at 1491, so its gap is 9. The first 9 is second in the list and earns
    // 4 points; the repeated 9 must not add more.
    database.m_frequentGaps[static_cast<std::size_t>(CellIndex(1, 3))] = {12, 9, 9, 4, 20};
    EXPECT_EQ(ScoreAt(ScoreCells(database, "", 1500), 1, 3), 4);
}

TEST(CellScoringTest, RarityBonusByAppearanceRate)
{
    // Each limit belongs to the lower bonus: 9.0 already gives 2 instead of 3, 9.5 gives 1 and
    // 10.0 gives nothing.
    const std::pair<double, int> cases[] = {{8.99, 3}, {9.0, 2}, {9.49, 2}, {9.5, 1}, {9.99, 1}, {10.0, 0}};
    for (const auto& [rate, points] : cases) {
        CNumbersDataBase database = AnalysedDatabase({{"1499", "2000"}});
        database.m_cycle.assign(40, 1e6);
        database.m_appearanceRate[2] = rate;
        EXPECT_EQ(ScoreCells(database, "", 1500)[2], points) << rate;
    }
}

TEST(CellScoringTest, ClassBonusesGoToTheDigitAtEveryPosition)
{
    CNumbersDataBase database = AnalysedDatabase({{"1499", "5555"}});
    database.m_cycle.assign(40, 1e6);
    // The three rates are set at three different positions, yet digit 5 gets the sum everywhere: 3
    // for the all-equal class and 2 for the triple class.
    database.m_allRate[static_cast<std::size_t>(CellIndex(1, 5))] = 0.16;
    database.m_tripleRate[static_cast<std::size_t>(CellIndex(2, 5))] = 4.01;
    database.m_doubleRate[static_cast<std::size_t>(CellIndex(3, 5))] = 25.0; // not above: nothing
    const CellScores scores = ScoreCells(database, "", 1500);
    for (int position = 0; position < kPositionCount; ++position) {
        EXPECT_EQ(ScoreAt(scores, position, 5), 5) << position;
        EXPECT_EQ(ScoreAt(scores, position, 4), 0) << position;
    }
}

TEST(CellScoringTest, PreviousDigitAddsRunAndTransitionBonuses)
{
    CNumbersDataBase database = AnalysedDatabase({{"1499", "1234"}});
    database.m_cycle.assign(40, 1e6);
    database.m_consecutiveRate[static_cast<std::size_t>(CellIndex(0, 1))] = 13.5;
    database.m_appearanceCount[static_cast<std::size_t>(CellIndex(0, 1))] = 3;
    // The three best followers of a 1 in the thousands place earn 5, 3 and 1 points in this order.
    database.m_transitionBest3[static_cast<std::size_t>(CellIndex(0, 1))] = {4, 5, 6};
    database.m_consecutiveRate[static_cast<std::size_t>(CellIndex(1, 9))] =
        20.0; // 9 was not the previous hundreds digit
    const CellScores scores = ScoreCells(database, "1234", 1500);
    EXPECT_EQ(ScoreAt(scores, 0, 1), 5);
    EXPECT_EQ(ScoreAt(scores, 0, 4), 5);
    EXPECT_EQ(ScoreAt(scores, 0, 5), 3);
    EXPECT_EQ(ScoreAt(scores, 0, 6), 1);
    EXPECT_EQ(ScoreAt(scores, 1, 9), 0);
    // Just the four cells checked above may score: the run bonus for digit 1 and the three
    // followers.
    EXPECT_EQ(std::ranges::count_if(scores, [](int s) { return s != 0; }), 4);
}

TEST(CellScoringTest, RankingOrdersByScoreAndShufflesTies)
{
    CellScores scores{};
    scores[7] = 30;
    scores[3] = 20;
    scores[35] = 20;
    std::set<std::vector<int>> tieOrders;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        RandomGenerator random(seed);
        const CellRanking ranking = RankCells(scores, random);
        ASSERT_EQ(ranking.size(), 40u);
        EXPECT_EQ(ranking[0], 7);
        // Cells 3 and 35 tie at 20, so either may come first, but both must stand ahead of the
        // cells with 0.
        EXPECT_EQ((std::set<int>{ranking[1], ranking[2]}), (std::set<int>{3, 35}));
        EXPECT_EQ(std::set<int>(ranking.begin(), ranking.end()).size(), 40u);
        // The 37 cells with score 0 start at rank 3. Five of them are enough to see whether the
        // order changes with the seed.
        tieOrders.insert(std::vector<int>(ranking.begin() + 3, ranking.begin() + 8));
    }
    EXPECT_GT(tieOrders.size(), 1u);
}

CellRanking AllCells()
{
    CellRanking ranking(40);
    for (int cell = 0; cell < 40; ++cell) {
        ranking[static_cast<std::size_t>(cell)] = cell;
    }
    return ranking;
}

TEST(CellScoringTest, ExclusionsRemovePreviousFrequentAndRareDigits)
{
    CNumbersDataBase database = AnalysedDatabase();
    for (int cell = 0; cell < 40; ++cell) {
        database.m_appearanceRate[static_cast<std::size_t>(cell)] = 10.0 + cell % 10; // digit 9 most frequent
    }
    CellRanking ranking = AllCells();
    std::erase(ranking, CellIndex(0, 9)); // already gone: the next most frequent goes instead

    PredictionOptions options;
    options.excludePrevious = true;
    options.excludeFrequent = true;
    // At position 0 digit 9 is gone beforehand, so the two removed are 8 and 7. The other
    // positions lose none for frequency.
    options.frequentCounts = {2, 0, 0, 0};
    options.excludeRare = true;
    options.rareCounts = {1, 1, 1, 1};
    ExcludeCells(ranking, options, "1234", database);

    const std::set<int> left(ranking.begin(), ranking.end());
    const std::set<int> removed = {CellIndex(0, 9), CellIndex(0, 1), CellIndex(1, 2), CellIndex(2, 3),
                                   CellIndex(3, 4), CellIndex(0, 8), CellIndex(0, 7), CellIndex(0, 0),
                                   CellIndex(1, 0), CellIndex(2, 0), CellIndex(3, 0)};
    // Checks every cell both ways: the 11 listed must be gone and the other 29 must remain.
    for (int cell = 0; cell < 40; ++cell) {
        EXPECT_EQ(left.count(cell), removed.count(cell) ? 0u : 1u) << cell;
    }
}

} // namespace
} // namespace kestrun
