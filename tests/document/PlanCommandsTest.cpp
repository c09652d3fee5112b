/*
 * Runs the plan commands on in-memory documents and checks the fields, texts and modified flag
 * they leave. Each test builds its own plan with JudgedPlan, so no state passes from one test to
 * another. Judging and creation go in steps: a Prepare call checks the input and stores it in the
 * document, a core routine does the work, and a Show call puts the outcome back. Refusals are
 * checked by their error, and several also by what the plan still holds afterwards.
 */
#include <gtest/gtest.h>

#include "PlanSetup.h"
#include "core/Judging.h"
#include "core/LineText.h"
#include "core/text/Sjis.h"
#include "document/PlanCommands.h"

namespace kestrun {
namespace {

// Each inner list holds the digits of one position. An empty inner list still moves the position
// on, so {{1}, {2}, {}, {4}} leaves the third position without a digit and puts 4 in the fourth.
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

// Against 1234 the three lines cover the outcomes of a set play: 1234 hits straight, 4321 has the
// same digits in another order and hits box, and 5678 misses. The draw number goes in as 100 and
// PrepareJudging replaces it with 101.
CKestrunDoc JudgedPlan()
{
    CKestrunDoc doc;
    doc.SetLines(PatternList{PatternFromValue(1234), PatternFromValue(4321), PatternFromValue(5678)});
    doc.SetDrawNumber("100");
    doc.SetPlayType(PlayType::Set);
    doc.SetPrize(2, "1,000");
    doc.SetPrize(3, "500");
    // This has to come before JudgeLines, which takes the winning number that PrepareJudging
    // stored in the document.
    EXPECT_TRUE(PrepareJudging(doc, "1234", "101"));
    ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
    return doc;
}

TEST(PlanCommandsTest, JudgingFillsCountsAmountsAndResult)
{
    const CKestrunDoc doc = JudgedPlan();
    EXPECT_EQ(doc.DrawNumber(), "101");
    EXPECT_EQ(doc.SetStraightWins(), 1);
    EXPECT_EQ(doc.SetBoxWins(), 1);
    EXPECT_EQ(doc.SetStraightAmount(), "1,000");
    EXPECT_EQ(doc.SetBoxAmount(), "500");
    // One straight hit at 1,000 and one box hit at 500.
    EXPECT_EQ(doc.TotalAmount(), "1,500");
    EXPECT_EQ(doc.ResultText(), ResultText(doc.Lines(), doc.HitKinds(), doc.Game(), doc.PlayType()).bytes);
    EXPECT_TRUE(doc.IsModified());
}

TEST(PlanCommandsTest, ClearingTheResultKeepsTheDrawNumberAndZeroesAmounts)
{
    CKestrunDoc doc = JudgedPlan();
    ClearJudgingResult(doc);
    EXPECT_TRUE(doc.HitKinds().empty());
    EXPECT_EQ(doc.ResultText(), "");
    EXPECT_EQ(doc.WinningNumber(), "");
    EXPECT_EQ(doc.SetStraightPrize(), "");
    EXPECT_EQ(doc.SetStraightWins(), 0);
    // Cleared amounts read "0", while the prize and the winning number become empty texts.
    EXPECT_EQ(doc.SetBoxAmount(), "0");
    EXPECT_EQ(doc.TotalAmount(), "0");
    EXPECT_EQ(doc.DrawNumber(), "101");
}

TEST(PlanCommandsTest, JudgingChecksLinesAndWinningNumber)
{
    // The winning number is valid here, so the refusal comes from the missing lines alone.
    CKestrunDoc empty;
    EXPECT_EQ(PrepareJudging(empty, "1234", ""),
              Fail(PlanErrorCode::NoLines, Sjis("パターンを作成してください。")));
    CKestrunDoc doc = JudgedPlan();
    // Too short, too long, empty, and the right length with a sign in place of a digit, which a
    // check of the length alone would let through.
    for (const char* winning : {"123", "12345", "", "-001"}) {
        EXPECT_EQ(PrepareJudging(doc, winning, ""),
                  Fail(PlanErrorCode::InvalidWinningNumber, Sjis("数字が正しく入力されていません。"),
                       WinningNumberField(Game::Numbers4)))
            << winning;
    }
}

TEST(PlanCommandsTest, CreationStoresEffectiveOptionsAndReplacesTheLines)
{
    CKestrunDoc doc = JudgedPlan();
    CreationRequest request{GridOf({{1, 2}, {1, 2}, {3}, {3}}), PlayType::Box, {}, false};
    // The ticks differ from the options that take effect: the set reduction is dropped for a box
    // plan, and ticking excludeDouble alone turns excludeAll on as well.
    request.ticked.kReductionSet = true;
    request.ticked.exclusions.excludeDouble = true;
    const auto input = PrepareCreation(doc, request);
    ASSERT_TRUE(input);
    // The old lines and their hits are gone as soon as creation is prepared, before a new line
    // exists.
    EXPECT_TRUE(doc.Lines().Empty());
    EXPECT_TRUE(doc.HitKinds().empty());
    EXPECT_EQ(doc.KReductionSet(), 0);
    EXPECT_EQ(doc.ExcludeAll(), 1);
    EXPECT_EQ(doc.ExcludeDouble(), 1);
    EXPECT_EQ(doc.PlayType(), PlayType::Box);
    EXPECT_TRUE(input->options.exclusions.excludeAll);

    // The lists are taken after PrepareCreation has emptied the plan. CreatePatterns fills them,
    // and ShowCreatedLines then takes them over, so they must not be used after the move.
    CreationLists lists = CreationListsOf(doc);
    RandomGenerator random(1);
    RunningFlag running{0};
    ASSERT_EQ(
        CreatePatterns(*input, {lists.pool, lists.lines}, lists.runningTotal, random, running, [](int) {}),
        CreationOutcome::Completed);
    ShowCreatedLines(doc, std::move(lists));
    // The grid gives 2 x 2 x 1 x 1 = 4 patterns: 1133, 1233, 2133 and 2233.
    EXPECT_EQ(doc.CountBeforeReduction(), 4);
    // 1233 and 2133 are doubles; 1133 and 2233 (double-doubles) stay.
    EXPECT_EQ(doc.CountAfterReduction(), 2);
    EXPECT_EQ(doc.LinesText(), "00001:   [ 1133 ]\r\n00002:   [ 2233 ]\r\n");
}

TEST(PlanCommandsTest, CreationRefusesAPositionWithoutDigitsButKeepsTheGrid)
{
    CKestrunDoc doc = JudgedPlan();
    const DigitGrid grid = GridOf({{1}, {2}, {}, {4}});
    const auto input = PrepareCreation(doc, CreationRequest{grid, PlayType::Straight, {}, false});
    EXPECT_EQ(input, Fail(PlanErrorCode::GridIncomplete, Sjis("数字が正しく選択されていません。")));
    // The refused grid is stored all the same, while the old lines and hits stay.
    EXPECT_EQ(doc.DigitGrid(), grid);
    EXPECT_EQ(doc.Lines().Size(), 3u);
    EXPECT_EQ(doc.HitKinds().size(), 3u);
}

TEST(PlanCommandsTest, PatternResetClearsEverythingButTheDrawNumber)
{
    CKestrunDoc doc = JudgedPlan();
    doc.SetDigitGrid(GridOf({{1}, {2}, {3}, {4}}));
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.kReductionSet = true; });
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.exclusions.excludeSingle = true; });
    // SetLineCounts sets both counts, so each call hands back the one it leaves alone.
    doc.SetLineCounts(7, doc.CountAfterReduction());
    doc.SetLineCounts(doc.CountBeforeReduction(), 3);
    ResetPattern(doc);

    CKestrunDoc expected;
    // A reset leaves the judging fields as a cleared result does, so the fresh document goes
    // through the same clearing before the two are compared.
    ClearJudgingResult(expected);
    expected.SetDrawNumber("101");
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
}

TEST(PlanCommandsTest, DeletingRenumbersAndClearsTheResult)
{
    CKestrunDoc doc = JudgedPlan();
    ASSERT_TRUE(DeleteLine(doc, 1));
    EXPECT_EQ(doc.LinesText(), "00001:   [ 4321 ]\r\n00002:   [ 5678 ]\r\n");
    EXPECT_EQ(doc.CountAfterReduction(), 2);
    EXPECT_TRUE(doc.HitKinds().empty());
    // Line numbers start at 1 and the range follows the current list: with two lines left, 3 is
    // refused and the error names 1 to 2.
    const auto refused = DeleteLine(doc, 3);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ExtractionErrorCode::InvalidNumber);
    EXPECT_EQ(refused.error().field, (FieldRange{"削除する番号", 1, 2}));
    EXPECT_EQ(doc.Lines().Size(), 2u);
}

TEST(PlanCommandsTest, FilteringKeepsTheCountBeforeReductionAndClearsTheResult)
{
    CKestrunDoc doc = JudgedPlan();
    doc.SetLineCounts(10000, doc.CountAfterReduction());
    doc.SetModifiedFlag(false);
    LineFilterSet filters;
    // The digit sums are 10, 10 and 26, so a range of 20 to 36 keeps only 5678.
    filters.digitSum = FilterRange{20, 36};
    const auto filtered = FilterPlanLines(doc, filters, {});
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->removals, (std::vector{ConditionRemoval{FilterCondition::DigitSum, 2, 2}}));
    EXPECT_EQ(doc.Lines(), PatternList{PatternFromValue(5678)});
    EXPECT_EQ(doc.LinesText(), "00001:   [ 5678 ]\r\n");
    EXPECT_EQ(doc.CountBeforeReduction(), 10000);
    EXPECT_EQ(doc.CountAfterReduction(), 1);
    EXPECT_TRUE(doc.HitKinds().empty());
    EXPECT_EQ(doc.WinningNumber(), "");
    EXPECT_TRUE(doc.IsModified());
}

TEST(PlanCommandsTest, FilteringThatLeavesNoLineChangesNothing)
{
    const CKestrunDoc judged = JudgedPlan();
    CKestrunDoc doc = JudgedPlan();
    doc.SetModifiedFlag(false);
    LineFilterSet filters;
    // Every digit sum is above 9, so no line would be left. The command must then refuse before it
    // touches the lines, the judging result or the modified flag.
    filters.digitSum = FilterRange{0, 9};
    const auto filtered = FilterPlanLines(doc, filters, {});
    ASSERT_FALSE(filtered);
    EXPECT_EQ(filtered.error().code, PlanErrorCode::NoLinesLeft);
    EXPECT_EQ(filtered.error().message.bytes, Sjis("フィルターの条件に合う買い目がありません。"));
    EXPECT_EQ(doc.Serialize(), judged.Serialize());
    EXPECT_FALSE(doc.IsModified());

    CKestrunDoc empty;
    EXPECT_EQ(FilterPlanLines(empty, {}, {}).error().code, PlanErrorCode::NoLines);
}

} // namespace
} // namespace kestrun
