/*
 * Pins down what a prediction takes over when its window opens. PredictionDatabaseOf must carry
 * the draws and one set of statistics across unchanged and leave six other tables empty, checked
 * against one database with values in both groups. TargetDrawNumberAtOpening picks the draw to
 * predict from the typed text or, failing that, from the stored draws; its cases run through a
 * parameterised test that builds a small database for each.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "prediction/PredictionOpening.h"

namespace kestrun {
namespace {

// An analysed database whose statistics the prediction windows do not read
// hold values too, so a copy that took them would show.
CNumbersDataBase FullyAnalysed()
{
    CNumbersDataBase database = AnalysedDatabase({{"101", "1234"}, {"102", "5678"}});
    // A lost table must differ from its source, so three of the kept ones get values of their own.
    database.m_appearanceCount[3] = 7;
    database.m_cycle[5] = 9.7;
    database.m_singleRate[1] = 33.0;
    database.m_allCount.assign(40, 1);
    database.m_tripleCount.assign(40, 2);
    database.m_doubleCount.assign(40, 3);
    database.m_singleCount.assign(40, 4);
    database.m_lastAppearance.assign(40, 5);
    database.m_transitionCount.assign(40, TransitionCountRecord{1});
    return database;
}

TEST(PredictionOpeningTest, CopiesTheDrawsAndTheScoredStatisticsOnly)
{
    const CNumbersDataBase analysed = FullyAnalysed();
    const CNumbersDataBase copy = PredictionDatabaseOf(analysed);

    EXPECT_EQ(copy.m_drawNumbers, analysed.m_drawNumbers);
    EXPECT_EQ(copy.m_winningNumbers, analysed.m_winningNumbers);
    EXPECT_EQ(copy.m_appearanceCount, analysed.m_appearanceCount);
    EXPECT_EQ(copy.m_appearanceRate, analysed.m_appearanceRate);
    EXPECT_EQ(copy.m_cycle, analysed.m_cycle);
    EXPECT_EQ(copy.m_consecutiveCount, analysed.m_consecutiveCount);
    EXPECT_EQ(copy.m_consecutiveRate, analysed.m_consecutiveRate);
    EXPECT_EQ(copy.m_frequentGaps, analysed.m_frequentGaps);
    EXPECT_EQ(copy.m_allRate, analysed.m_allRate);
    EXPECT_EQ(copy.m_tripleRate, analysed.m_tripleRate);
    EXPECT_EQ(copy.m_doubleRate, analysed.m_doubleRate);
    EXPECT_EQ(copy.m_singleRate, analysed.m_singleRate);
    EXPECT_EQ(copy.m_transitionBest3, analysed.m_transitionBest3);

    // Code working on the copy must not index these tables. The rates of the same families stay,
    // and so does m_transitionBest3.
    EXPECT_TRUE(copy.m_allCount.empty());
    EXPECT_TRUE(copy.m_tripleCount.empty());
    EXPECT_TRUE(copy.m_doubleCount.empty());
    EXPECT_TRUE(copy.m_singleCount.empty());
    EXPECT_TRUE(copy.m_lastAppearance.empty());
    EXPECT_TRUE(copy.m_transitionCount.empty());
}

struct TargetCase {
    const char* name;
    // Empty when nothing was typed; an empty target likewise means there is none.
    std::string typed;
    std::vector<std::string> draws;
    std::string target;
};

class TargetDrawNumberTest : public testing::TestWithParam<TargetCase>
{
};

TEST_P(TargetDrawNumberTest, FollowsTheTypedDrawOrTheNewestStored)
{
    CNumbersDataBase database;
    for (const std::string& draw : GetParam().draws) {
        database.m_drawNumbers.push_back(draw);
        // The two lists run in parallel, one winning number for each draw; its digits do not
        // affect the target.
        database.m_winningNumbers.emplace_back("0000");
    }
    EXPECT_EQ(TargetDrawNumberAtOpening(GetParam().typed, database), GetParam().target);
}

// The newest draw is the last stored one and is read as a number: "0102" gives 102, plus one is
// "103", without the leading zero. A typed draw that already has a result is still returned as it
// stands.
INSTANTIATE_TEST_SUITE_P(Cases, TargetDrawNumberTest,
                         testing::Values(TargetCase{"TypedWins", "1500", {"101", "102"}, "1500"},
                                         TargetCase{"TypedEvenIfAlreadyDrawn", "101", {"101", "102"}, "101"},
                                         TargetCase{"NewestPlusOne", "", {"101", "0102"}, "103"},
                                         TargetCase{"NoDrawsNoTarget", "", {}, ""}),
                         [](const testing::TestParamInfo<TargetCase>& caseInfo) {
                             // GoogleTest builds the test's name from this, so names must be
                             // unique and hold only letters, digits and underscores.
                             return caseInfo.param.name;
                         });

} // namespace
} // namespace kestrun
