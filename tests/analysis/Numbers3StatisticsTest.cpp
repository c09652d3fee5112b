/*
 * Checks the per-digit statistics of the three-digit game against figures counted by hand from one
 * history of four draws. The value tests build that history, run it through Analysed and look at
 * one cell per position and digit, first in the vectors of the database, then in the text rows
 * made from them. Draw number 3 is absent, which separates figures that go by draw number, such as
 * the cycle, from those that go by neighbouring entries, such as consecutive hits and transitions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "AnalysedHistory.h"
#include "analysis/DigitStatistics.h"
#include "analysis/StatisticsText.h"
#include "core/DigitGrid.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

using testing::Each;
using testing::ElementsAre;

// 百 十 一: 0 1 9, 5 5 5, 5 0 5, 9 1 9 in draws 1, 2, 4 and 5.
CNumbersDataBase SmallNumbers3History()
{
    CNumbersDataBase db = Database({{1, "019"}, {2, "555"}, {4, "505"}, {5, "919"}});
    // Has to be set before Analysed runs, because the 30 cells and three positions expected below
    // belong to this game.
    db.m_game = Game::Numbers3;
    return db;
}

std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

TEST(Numbers3StatisticsTest, EveryMemberHoldsThirtyCells)
{
    const CNumbersDataBase db = Analysed(SmallNumbers3History(), 0);

    // Three positions times ten digits.
    EXPECT_EQ(StatisticsCellCount(Game::Numbers3), 30u);
    for (const std::size_t size :
         {db.m_appearanceCount.size(), db.m_appearanceRate.size(), db.m_cycle.size(),
          db.m_consecutiveCount.size(), db.m_consecutiveRate.size(), db.m_allCount.size(),
          db.m_tripleCount.size(), db.m_doubleRate.size(), db.m_singleCount.size(), db.m_frequentGaps.size(),
          db.m_lastAppearance.size(), db.m_transitionCount.size(), db.m_transitionBest3.size()}) {
        EXPECT_EQ(size, 30u);
    }
}

// One cell and its hand count. Triples, doubles and singles split the appearances between them: 5
// at position 0 appears in 555 (triple) and 505 (double), so 1 + 1 + 0 = 2.
struct Numbers3CellCase {
    int position;
    int digit;
    int appearances;
    // Counts hits in neighbouring entries of the history, so 5 at position 0 in draws 2 and 4
    // scores 1 although the numbers are not successive.
    int consecutive;
    int triples;
    int doubles;
    int singles;
    // Distance in draw numbers, not entries: 1 at position 1 falls in draws 1 and 5, giving 4.0,
    // while the entries are only three apart. A digit seen once has no distance and gets 0.0.
    double cycle;
    int lastAppearance;
};

class Numbers3CellTest : public testing::TestWithParam<Numbers3CellCase>
{
};

// Counted by hand from the four draws: a digit held by all three places is a
// トリプル, by two a ダブル, by its own place only a シングル.
TEST_P(Numbers3CellTest, CountsTheDigitAtItsPosition)
{
    const Numbers3CellCase& expected = GetParam();
    const CNumbersDataBase db = Analysed(SmallNumbers3History(), 0);
    const std::size_t cell = Cell(expected.position, expected.digit);

    EXPECT_EQ(db.m_appearanceCount[cell], expected.appearances);
    EXPECT_DOUBLE_EQ(db.m_appearanceRate[cell], expected.appearances / 4.0 * 100.0);
    EXPECT_EQ(db.m_consecutiveCount[cell], expected.consecutive);
    EXPECT_EQ(db.m_tripleCount[cell], expected.triples);
    EXPECT_EQ(db.m_doubleCount[cell], expected.doubles);
    EXPECT_EQ(db.m_singleCount[cell], expected.singles);
    // The share is taken of the digit's own appearances, not of the four draws, so a case needs at
    // least one appearance.
    EXPECT_DOUBLE_EQ(db.m_singleRate[cell], expected.singles * 100.0 / expected.appearances);
    EXPECT_EQ(db.m_cycle[cell], expected.cycle);
    EXPECT_EQ(db.m_lastAppearance[cell], expected.lastAppearance);
}

INSTANTIATE_TEST_SUITE_P(Cells, Numbers3CellTest,
                         testing::Values(Numbers3CellCase{0, 5, 2, 1, 1, 1, 0, 2.0, 4},
                                         Numbers3CellCase{0, 0, 1, 0, 0, 0, 1, 0.0, 1},
                                         Numbers3CellCase{0, 9, 1, 0, 0, 1, 0, 0.0, 5},
                                         Numbers3CellCase{1, 1, 2, 0, 0, 0, 2, 4.0, 5},
                                         Numbers3CellCase{1, 0, 1, 0, 0, 0, 1, 0.0, 4},
                                         Numbers3CellCase{2, 5, 2, 1, 1, 1, 0, 2.0, 4},
                                         Numbers3CellCase{2, 9, 2, 0, 0, 1, 1, 4.0, 5}));

TEST(Numbers3StatisticsTest, HasNoOrdersOfAllAndTransitionsStayWithinThreePositions)
{
    const CNumbersDataBase db = Analysed(SmallNumbers3History(), 0);

    // Each also passes on an empty vector; the size check on m_allCount in the first test rules
    // that out here.
    EXPECT_THAT(db.m_allCount, Each(0));
    EXPECT_THAT(db.m_allRate, Each(0.0));
    // A 5 at position 0 is followed by 5 (draw 2 to 4) and by 9 (draw 4 to 5). The 9 at position 2
    // appears twice but has one successor, since draw 5 ends the history.
    EXPECT_THAT(db.m_transitionCount[Cell(0, 5)], ElementsAre(0, 0, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_THAT(db.m_transitionCount[Cell(2, 9)], ElementsAre(0, 0, 0, 0, 0, 1, 0, 0, 0, 0));
}

TEST(Numbers3StatisticsTest, RowLeavesTheAllColumnsEmpty)
{
    const CNumbersDataBase db = Analysed(SmallNumbers3History(), 0);

    // The two empty strings are the columns for all four places: blank, not "0". The 50.00 after
    // the consecutive, triple and double counts is 1 of the digit's 2 appearances.
    EXPECT_EQ(StatisticsRowOf(db, 0, 5),
              (StatisticsRow{"5", "2", "50.00", "2.00", "1", "50.00", "", "", "1", "50.00", "1", "50.00", "0",
                             "0.00", "4", Sjis("1:[0]　2:[1]　3:[2]"), "5"}));
    const PositionListRows lists = StatisticsListsOf(db);
    EXPECT_EQ(lists[2][9], StatisticsRowOf(db, 2, 9));
    // The lists keep a fourth slot even for this game, and it stays empty.
    EXPECT_TRUE(lists[3].empty());
}

TEST(Numbers3StatisticsTest, ListsShowEveryColumnButTheAllOnes)
{
    const std::vector<StatisticsColumn> columns = StatisticsColumnsOf(Game::Numbers3);

    EXPECT_EQ(columns.size(), kStatisticsColumnCount - 2);
    EXPECT_THAT(columns, testing::Not(testing::Contains(kAllCountColumn)));
    EXPECT_THAT(columns, testing::Not(testing::Contains(kAllRateColumn)));
    EXPECT_EQ(StatisticsColumnsOf(Game::Numbers4).size(), kStatisticsColumnCount);
}

} // namespace
} // namespace kestrun
