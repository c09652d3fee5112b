/*
 * Runs the plan commands on in-memory documents and checks the fields they leave behind. The cases
 * start from JudgedPlan, a Set plan already judged, so that a command has a result to keep or
 * wipe. Commands in several steps are driven in order: PrepareJudging stores the input, JudgeLines
 * works out the hits and ShowJudgement writes them back; PrepareCreation yields the input for
 * CreatePatterns, after which ShowCreatedLines fills text and counts. Refusals are compared by
 * error code and Shift_JIS message.
 */
#include <gtest/gtest.h>

#include "core/LineText.h"
#include "core/text/Sjis.h"
#include "document/PlanCommands.h"

namespace kestrun {
namespace {

// The outer index is the digit position, and an empty inner list still advances it, so {{1}, {2},
// {}, {4}} leaves the third position without a digit.
DigitGrid GridOf(std::initializer_list<std::initializer_list<int>> positions)
{
    DigitGrid grid;
    int position = 0;
    for (const auto& digits : positions) {
        for (int digit : digits) {
            grid.Select(position, digit);
        }
        ++position;
    }
    return grid;
}

CKestrunDoc JudgedPlan()
{
    CKestrunDoc doc;
    doc.m_lines = PatternList{PatternFromValue(1234), PatternFromValue(4321), PatternFromValue(5678)};
    doc.m_drawNumber = "100";
    doc.m_playType = PlayType::Set;
    doc.m_setStraightPrize = "1,000";
    doc.m_setBoxPrize = "500";
    // This must come before JudgeLines, which is given the winning number stored here. EXPECT is
    // used because ASSERT returns without a value and cannot stand in a function that returns a
    // document.
    EXPECT_TRUE(PrepareJudging(doc, "1234", "101"));
    ShowJudgement(doc, JudgeLines(doc.m_lines, doc.m_playType, doc.m_winningNumber));
    return doc;
}

TEST(PlanCommandsTest, JudgingFillsCountsAmountsAndResult)
{
    const CKestrunDoc doc = JudgedPlan();
    EXPECT_EQ(doc.m_drawNumber, "101");
    EXPECT_EQ(doc.m_setStraightWins, 1);
    EXPECT_EQ(doc.m_setBoxWins, 1);
    EXPECT_EQ(doc.m_setStraightAmount, "1,000");
    EXPECT_EQ(doc.m_setBoxAmount, "500");
    EXPECT_EQ(doc.m_totalAmount, "1,500");
    EXPECT_EQ(doc.m_resultText, ResultText(doc.m_lines, doc.m_hitKinds));
    EXPECT_TRUE(doc.IsModified());
}

TEST(PlanCommandsTest, ClearingTheResultKeepsTheDrawNumberAndZeroesAmounts)
{
    CKestrunDoc doc = JudgedPlan();
    ClearJudgingResult(doc);
    EXPECT_TRUE(doc.m_hitKinds.empty());
    EXPECT_EQ(doc.m_resultText, "");
    EXPECT_EQ(doc.m_winningNumber, "");
    EXPECT_EQ(doc.m_setStraightPrize, "");
    EXPECT_EQ(doc.m_setStraightWins, 0);
    EXPECT_EQ(doc.m_setBoxAmount, "0");
    EXPECT_EQ(doc.m_totalAmount, "0");
    EXPECT_EQ(doc.m_drawNumber, "101");
}

TEST(PlanCommandsTest, JudgingChecksLinesAndWinningNumber)
{
    CKestrunDoc empty;
    EXPECT_EQ(PrepareJudging(empty, "1234", ""),
              Fail(PlanErrorCode::NoLines, Sjis("パターンを作成してください。")));
    CKestrunDoc doc = JudgedPlan();
    for (const char* winning : {"123", "12345", "", "-001"}) {
        EXPECT_EQ(PrepareJudging(doc, winning, ""),
                  Fail(PlanErrorCode::InvalidWinningNumber, Sjis("数字が正しく入力されていません。")))
            << winning;
    }
}

TEST(PlanCommandsTest, CreationStoresEffectiveOptionsAndReplacesTheLines)
{
    CKestrunDoc doc = JudgedPlan();
    // The grid spans 2 × 2 × 1 × 1 = 4 numbers: 1133, 1233, 2133 and 2233.
    CreationRequest request{GridOf({{1, 2}, {1, 2}, {3}, {3}}), PlayType::Box, {}, false};
    request.ticked.kReductionSet = true;
    request.ticked.exclusions.excludeDouble = true;
    const auto input = PrepareCreation(doc, request);
    ASSERT_TRUE(input);
    EXPECT_TRUE(doc.m_lines.Empty());
    EXPECT_TRUE(doc.m_hitKinds.empty());
    // Options are stored as they take effect, not as ticked: the Set reduction is dropped for a
    // Box plan, and ticking one exclusion turns excludeAll on.
    EXPECT_EQ(doc.m_kReductionSet, 0);
    EXPECT_EQ(doc.m_excludeAll, 1);
    EXPECT_EQ(doc.m_excludeDouble, 1);
    EXPECT_EQ(doc.m_playType, PlayType::Box);
    EXPECT_TRUE(input->options.exclusions.excludeAll);

    int runningTotal = 0;
    RandomGenerator random(1);
    RunningFlag running{0};
    ASSERT_EQ(
        CreatePatterns(*input, {doc.m_patternPool, doc.m_lines}, runningTotal, random, running, [](int) {}),
        CreationOutcome::Completed);
    ShowCreatedLines(doc, runningTotal);
    EXPECT_EQ(doc.m_countBeforeReduction, 4);
    // 1233 and 2133 are doubles; 1133 and 2233 (double-doubles) stay.
    EXPECT_EQ(doc.m_countAfterReduction, 2);
    EXPECT_EQ(doc.m_linesText, "00001:   [ 1133 ]\r\n00002:   [ 2233 ]\r\n");
}

TEST(PlanCommandsTest, CreationRefusesAPositionWithoutDigitsButKeepsTheGrid)
{
    CKestrunDoc doc = JudgedPlan();
    const DigitGrid grid = GridOf({{1}, {2}, {}, {4}});
    const auto input = PrepareCreation(doc, CreationRequest{grid, PlayType::Straight, {}, false});
    EXPECT_EQ(input, Fail(PlanErrorCode::GridIncomplete, Sjis("数字が正しく選択されていません。")));
    // The refused grid is still stored, but the old lines and their judgement survive.
    EXPECT_EQ(doc.m_digitGrid, grid);
    EXPECT_EQ(doc.m_lines.Size(), 3u);
    EXPECT_EQ(doc.m_hitKinds.size(), 3u);
}

TEST(PlanCommandsTest, PatternResetClearsEverythingButTheDrawNumber)
{
    CKestrunDoc doc = JudgedPlan();
    doc.m_digitGrid = GridOf({{1}, {2}, {3}, {4}});
    doc.m_kReductionSet = 1;
    doc.m_excludeSingle = 1;
    doc.m_countBeforeReduction = 7;
    doc.m_countAfterReduction = 3;
    ResetPattern(doc);

    CKestrunDoc expected;
    ClearJudgingResult(expected);
    expected.m_drawNumber = "101";
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
}

TEST(PlanCommandsTest, DeletingRenumbersAndClearsTheResult)
{
    CKestrunDoc doc = JudgedPlan();
    // Line numbers count from 1; after this deletion two lines remain, so number 3 below is out of
    // range.
    ASSERT_TRUE(DeleteLine(doc, 1));
    EXPECT_EQ(doc.m_linesText, "00001:   [ 4321 ]\r\n00002:   [ 5678 ]\r\n");
    EXPECT_EQ(doc.m_countAfterReduction, 2);
    EXPECT_TRUE(doc.m_hitKinds.empty());
    EXPECT_EQ(DeleteLine(doc, 3), std::unexpected(ExtractionErrorOf(ExtractionErrorCode::InvalidNumber)));
    EXPECT_EQ(doc.m_lines.Size(), 2u);
}

TEST(PlanCommandsTest, FilteringKeepsTheCountBeforeReductionAndClearsTheResult)
{
    CKestrunDoc doc = JudgedPlan();
    doc.m_countBeforeReduction = 10000;
    // Judging leaves the flag set; it is cleared here so that the last check shows filtering sets
    // it again.
    doc.SetModifiedFlag(false);
    LineFilterSet filters;
    // 1234 and 4321 both sum to 10 and fall outside 20 to 36; 5678 sums to 26 and stays.
    filters.digitSum = FilterRange{20, 36};
    const auto filtered = FilterPlanLines(doc, filters, {});
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->removals, (std::vector{ConditionRemoval{FilterCondition::DigitSum, 2, 2}}));
    EXPECT_EQ(doc.m_lines, PatternList{PatternFromValue(5678)});
    EXPECT_EQ(doc.m_linesText, "00001:   [ 5678 ]\r\n");
    EXPECT_EQ(doc.m_countBeforeReduction, 10000);
    EXPECT_EQ(doc.m_countAfterReduction, 1);
    EXPECT_TRUE(doc.m_hitKinds.empty());
    EXPECT_EQ(doc.m_winningNumber, "");
    EXPECT_TRUE(doc.IsModified());
}

TEST(PlanCommandsTest, FilteringThatLeavesNoLineChangesNothing)
{
    const CKestrunDoc judged = JudgedPlan();
    CKestrunDoc doc = JudgedPlan();
    doc.SetModifiedFlag(false);
    LineFilterSet filters;
    // The smallest digit sum in the plan is 10, so 0 to 9 rejects all three lines.
    filters.digitSum = FilterRange{0, 9};
    const auto filtered = FilterPlanLines(doc, filters, {});
    ASSERT_FALSE(filtered);
    EXPECT_EQ(filtered.error().code, PlanErrorCode::NoLinesLeft);
    EXPECT_EQ(filtered.error().message.bytes, Sjis("フィルターの条件に合う買い目がありません。"));
    // The two documents differ in their modified flags, which the serialised form does not carry.
    EXPECT_EQ(doc.Serialize(), judged.Serialize());
    EXPECT_FALSE(doc.IsModified());

    CKestrunDoc empty;
    EXPECT_EQ(FilterPlanLines(empty, {}, {}).error().code, PlanErrorCode::NoLines);
}

} // namespace
} // namespace kestrun
