#include <gtest/gtest.h>
#include <string>

#include "analysis/DigitStatistics.h"
#include "analysis/RunningStatistics.h"
#include "core/DigitGrid.h"
#include "core/RandomGenerator.h"

namespace kestrun {
namespace {

// Runs of equal digits and repeated digits within a number are common here,
// so the consecutive, class and transition counts all move; draw numbers skip
// now and then, and once by more than the 100 gaps that are ranked.
CNumbersDataBase VariedHistory(std::size_t draws, std::uint32_t seed, Game game = Game::Numbers4)
{
    RandomGenerator random(seed);
    CNumbersDataBase db;
    db.m_game = game;
    int drawNumber = 0;
    for (std::size_t k = 0; k < draws; ++k) {
        drawNumber += 1 + static_cast<int>(random.Index(3)) + (k == draws / 2 ? 150 : 0);
        const std::size_t digits = random.Index(2) == 0 ? 3 : kDigitCount;
        std::string number;
        for (int position = 0; position < StatisticsPositionCount(game); ++position) {
            number.push_back(static_cast<char>('0' + random.Index(digits)));
        }
        db.m_drawNumbers.push_back(std::to_string(drawNumber));
        db.m_winningNumbers.push_back(number);
    }
    return db;
}

void ExpectSameStatistics(const CNumbersDataBase& actual, const CNumbersDataBase& expected)
{
    EXPECT_EQ(actual.m_appearanceCount, expected.m_appearanceCount);
    EXPECT_EQ(actual.m_appearanceRate, expected.m_appearanceRate);
    EXPECT_EQ(actual.m_cycle, expected.m_cycle);
    EXPECT_EQ(actual.m_consecutiveCount, expected.m_consecutiveCount);
    EXPECT_EQ(actual.m_consecutiveRate, expected.m_consecutiveRate);
    EXPECT_EQ(actual.m_allCount, expected.m_allCount);
    EXPECT_EQ(actual.m_allRate, expected.m_allRate);
    EXPECT_EQ(actual.m_tripleCount, expected.m_tripleCount);
    EXPECT_EQ(actual.m_tripleRate, expected.m_tripleRate);
    EXPECT_EQ(actual.m_doubleCount, expected.m_doubleCount);
    EXPECT_EQ(actual.m_doubleRate, expected.m_doubleRate);
    EXPECT_EQ(actual.m_singleCount, expected.m_singleCount);
    EXPECT_EQ(actual.m_singleRate, expected.m_singleRate);
    EXPECT_EQ(actual.m_frequentGaps, expected.m_frequentGaps);
    EXPECT_EQ(actual.m_lastAppearance, expected.m_lastAppearance);
    EXPECT_EQ(actual.m_transitionCount, expected.m_transitionCount);
    EXPECT_EQ(actual.m_transitionBest3, expected.m_transitionBest3);
}

class RunningStatisticsTest : public testing::TestWithParam<std::size_t>
{
};

// At every prefix of the history, the statistics kept draw by draw equal
// those of a full analysis of that prefix from the same start.
void ExpectFullAnalysisOfEveryPrefix(const CNumbersDataBase& history, std::size_t startIndex)
{
    RunningDigitStatistics running(startIndex, history.m_game);
    CNumbersDataBase prefix;
    prefix.m_game = history.m_game;
    for (std::size_t k = 0; k < history.DrawCount(); ++k) {
        running.AddDraw(history.m_drawNumbers[k], history.m_winningNumbers[k]);
        prefix.m_drawNumbers.push_back(history.m_drawNumbers[k]);
        prefix.m_winningNumbers.push_back(history.m_winningNumbers[k]);

        CNumbersDataBase full = prefix;
        ComputeDigitStatistics(full, startIndex, [](int) {});
        CNumbersDataBase kept = prefix;
        running.WriteTo(kept);
        SCOPED_TRACE("after draw index " + std::to_string(k));
        ExpectSameStatistics(kept, full);
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST_P(RunningStatisticsTest, EqualsTheFullAnalysisOfEveryPrefix)
{
    ExpectFullAnalysisOfEveryPrefix(VariedHistory(160, 7), GetParam());
}

// ナンバーズ3's thirty cells and three classes, kept the same way.
TEST_P(RunningStatisticsTest, EqualsTheFullAnalysisOfEveryNumbers3Prefix)
{
    ExpectFullAnalysisOfEveryPrefix(VariedHistory(160, 11, Game::Numbers3), GetParam());
}

// From the oldest draw, from a later one, and from one beyond the history.
INSTANTIATE_TEST_SUITE_P(StartIndexes, RunningStatisticsTest, testing::Values(0, 37, 500));

// A damaged winning number matches no cell and breaks runs and transitions,
// as it does in the full analysis.
TEST(RunningStatisticsDamage, AnEntryWithoutDigitsBreaksRunsAsTheFullAnalysisDoes)
{
    CNumbersDataBase history;
    for (const auto& [drawNumber, number] :
         {std::pair{"1", "1234"}, {"2", "1x34"}, {"3", "1234"}, {"4", "12"}, {"5", "1234"}}) {
        history.m_drawNumbers.emplace_back(drawNumber);
        history.m_winningNumbers.emplace_back(number);
    }
    RunningDigitStatistics running(0);
    for (std::size_t k = 0; k < history.DrawCount(); ++k) {
        running.AddDraw(history.m_drawNumbers[k], history.m_winningNumbers[k]);
    }
    CNumbersDataBase full = history;
    ComputeDigitStatistics(full, 0, [](int) {});
    CNumbersDataBase kept = history;
    running.WriteTo(kept);
    ExpectSameStatistics(kept, full);
}

} // namespace
} // namespace kestrun
