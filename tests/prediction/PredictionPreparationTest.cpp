/*
 * Checks the order of work in PreparePrediction: find the start draw, analyse from it, pass the
 * analysed database to the caller's check, then return that database with the start values, or the
 * error. The tests wrap CheckNumberPredictionStart in a callback, and captured variables show what
 * it saw and whether it ran at all.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/DigitGrid.h"
#include "core/text/Sjis.h"
#include "prediction/PredictionPreparation.h"

namespace kestrun {
namespace {

// Draws 101 to 103, not analysed yet.
CNumbersDataBase ThreeDraws()
{
    CNumbersDataBase database;
    database.m_drawNumbers = {"101", "102", "103"};
    database.m_winningNumbers = {"1234", "5678", "1290"};
    return database;
}

std::expected<PredictionStart, PredictionError> NumberChecksFor(const CNumbersDataBase& database,
                                                                std::string_view targetDrawNumber)
{
    return CheckNumberPredictionStart(database, targetDrawNumber, {1, 0, 0, 0}, {});
}

TEST(PredictionPreparationTest, ChecksRunOnTheAnalysisFromTheStartDraw)
{
    // Copied inside the callback, to compare later with the database that is returned.
    std::vector<std::int32_t> checkedCounts;
    const auto prepared = PreparePrediction(ThreeDraws(), 102, [&](const CNumbersDataBase& database) {
        checkedCounts = database.m_appearanceCount;
        return NumberChecksFor(database, "104");
    });
    ASSERT_TRUE(prepared);
    // Thousands digit 1 of draw 101 lies before the start, that of 103 in the range.
    ASSERT_EQ(checkedCounts.size(), static_cast<std::size_t>(kCellCount));
    EXPECT_EQ(checkedCounts[CellIndex(0, 1)], 1);
    // Draw 102 itself, 5678, is counted, so the range includes its start.
    EXPECT_EQ(checkedCounts[CellIndex(0, 5)], 1);
    EXPECT_EQ(prepared->database.m_appearanceCount, checkedCounts);
    // The target text "104" comes back as a number, and the previous winning number is that of
    // draw 103, the newest.
    EXPECT_EQ(prepared->start.targetDrawNumber, 104);
    EXPECT_EQ(prepared->start.previousWinningNumber, "1290");
}

TEST(PredictionPreparationTest, AMissingStartDrawIsReportedBeforeTheChecks)
{
    bool checked = false;
    // Draw 100 is not stored. The start needs an exact match and does not move on to 101.
    const auto prepared = PreparePrediction(ThreeDraws(), 100, [&](const CNumbersDataBase& database) {
        checked = true;
        return NumberChecksFor(database, "");
    });
    EXPECT_EQ(prepared.error().message.bytes, Sjis("指定した開催回のデータが見つかりませんでした。"));
    EXPECT_FALSE(checked);
}

TEST(PredictionPreparationTest, ARefusedCheckGivesItsMessage)
{
    // Start draw 101 exists, so the check is reached; it refuses because target 103 already has a
    // result, and its message comes through unchanged.
    const auto prepared = PreparePrediction(
        ThreeDraws(), 101, [](const CNumbersDataBase& database) { return NumberChecksFor(database, "103"); });
    EXPECT_EQ(prepared.error().message.bytes,
              Sjis("すでに結果が出ています。\r\n現時点でのデータを元に予想しますので\r\n過"
                   "去の予想は意味がありません。"));
}

} // namespace
} // namespace kestrun
