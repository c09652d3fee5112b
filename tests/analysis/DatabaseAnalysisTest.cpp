/*
 * Checks the step that turns a start draw number into an index, resets the statistics and runs the
 * analysis. Start draws that are not in the history must be refused with a message and leave
 * earlier results alone. PrepareAnalysis is also called by itself, to separate finding and
 * resetting from computing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/DatabaseAnalysis.h"
#include "core/DigitGrid.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

using testing::ElementsAre;

// Draws 101 to 104: thousands digits 1, 2, 1, 3.
CNumbersDataBase FourDraws()
{
    CNumbersDataBase db;
    db.m_drawNumbers = {"101", "102", "103", "104"};
    db.m_winningNumbers = {"1111", "2222", "1234", "3333"};
    return db;
}

std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

const std::vector<std::int32_t> kNoCounts(kCellCount, 0);

TEST(DatabaseAnalysisTest, AnalysesTheDrawsFromTheStartDrawOnOverAllDraws)
{
    CNumbersDataBase db = FourDraws();
    std::vector<int> reported;
    // Draw 103 is index 2, so only 1234 and 3333 are counted. Digit 3 leads once, and its rate is
    // 1 / 4 = 25 because all four draws are the base.
    ASSERT_TRUE(AnalyseDatabase(db, 103, [&reported](int percent) { reported.push_back(percent); }));

    EXPECT_EQ(db.m_appearanceCount[Cell(0, 1)], 1);
    EXPECT_EQ(db.m_appearanceCount[Cell(0, 2)], 0);
    EXPECT_EQ(db.m_appearanceCount[Cell(0, 3)], 1);
    EXPECT_DOUBLE_EQ(db.m_appearanceRate[Cell(0, 3)], 25.0);
    EXPECT_THAT(reported, ElementsAre(30, 50, 70));
}

// Start draw 0 and a draw the history lacks are refused before anything is
// reset: the statistics of the last analysis stay as they were.
TEST(DatabaseAnalysisTest, RefusedStartDrawChangesNothing)
{
    for (const int refused : {105, 0, -1}) {
        CNumbersDataBase db = FourDraws();
        // A successful run first fills the statistics, so that a reset during the refused call
        // would show.
        ASSERT_TRUE(AnalyseDatabase(db, 102, [](int) {}));
        const CNumbersDataBase before = db;

        std::vector<int> reported;
        const auto analysed =
            AnalyseDatabase(db, refused, [&reported](int percent) { reported.push_back(percent); });
        ASSERT_FALSE(analysed) << refused;
        EXPECT_EQ(analysed.error().message.bytes, Sjis("指定した開催回のデータが見つかりませんでした。"));
        EXPECT_EQ(db.m_appearanceCount, before.m_appearanceCount) << refused;
        EXPECT_EQ(db.m_appearanceRate, before.m_appearanceRate) << refused;
        EXPECT_EQ(db.m_lastAppearance, before.m_lastAppearance) << refused;
        EXPECT_EQ(db.m_frequentGaps, before.m_frequentGaps) << refused;
        EXPECT_EQ(db.m_transitionBest3, before.m_transitionBest3) << refused;
        // Guards the comparisons above: had the earlier counts been all zero, they would pass even
        // after a reset.
        EXPECT_NE(db.m_appearanceCount, kNoCounts);
        EXPECT_TRUE(reported.empty());
        EXPECT_FALSE(PrepareAnalysis(db, refused));
        EXPECT_EQ(db.m_appearanceCount, before.m_appearanceCount) << refused;
    }
}

TEST(DatabaseAnalysisTest, PreparingResetsTheStatisticsAndFindsTheStartIndex)
{
    CNumbersDataBase db = FourDraws();
    ASSERT_TRUE(AnalyseDatabase(db, 101, [](int) {}));

    // Draw 102 is the second draw, hence index 1. The counts below are zero because preparing
    // clears the old results without computing new ones.
    EXPECT_EQ(PrepareAnalysis(db, 102), 1u);
    EXPECT_EQ(db.m_appearanceCount, kNoCounts);
    EXPECT_EQ(db.m_lastAppearance, kNoCounts);
}

} // namespace
} // namespace kestrun
