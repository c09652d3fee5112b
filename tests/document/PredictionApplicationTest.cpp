#include <gtest/gtest.h>

#include "PlanSetup.h"
#include "core/LineText.h"
#include "document/PlanCommands.h"
#include "document/PredictionApplication.h"

namespace kestrun {
namespace {

// A plan with everything a prediction may keep or clear: a grid, options,
// counts, lines and a judging result.
CKestrunDoc JudgedBoxPlan()
{
    CKestrunDoc doc;
    DigitGrid grid;
    grid.Select(0, 1);
    grid.Select(3, 9);
    doc.SetDigitGrid(grid);
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.kReductionBox = true; });
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.exclusions.excludeAll = true; });
    doc.SetPlayType(PlayType::Box);
    doc.SetLineCounts(40, doc.CountAfterReduction());
    ShowExtractedLines(doc,
                       PatternList{PatternFromValue(1239), PatternFromValue(1299), PatternFromValue(1999)});
    doc.SetPrize(1, "37,500");
    EXPECT_TRUE(PrepareJudging(doc, "9321", "50"));
    ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
    EXPECT_EQ(doc.BoxWins(), 1);
    doc.SetModifiedFlag(false);
    return doc;
}

// The plan a pattern reset leaves of JudgedBoxPlan, with the target draw.
CKestrunDoc ResetPlanFor(std::string_view targetDrawNumber)
{
    CKestrunDoc expected;
    ClearJudgingResult(expected);
    expected.SetDrawNumber(targetDrawNumber);
    return expected;
}

TEST(PredictionApplicationTest, NumberPredictionResetsThePatternAndTicksExactlyThePicks)
{
    CKestrunDoc doc = JudgedBoxPlan();
    DigitGrid picks;
    picks.Select(1, 0);
    picks.Select(1, 6);
    ApplyNumberPrediction(doc, "113", picks);

    CKestrunDoc expected = ResetPlanFor("113");
    expected.SetDigitGrid(picks);
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

TEST(PredictionApplicationTest, PatternPredictionMakesThePredictedLinesThePlanWithThePlayTypeHandedIn)
{
    CKestrunDoc doc = JudgedBoxPlan();
    const PatternList predicted{PatternFromValue(2611), PatternFromValue(1611)};
    ApplyPatternPrediction(doc, "113", predicted, PlayType::Set);

    CKestrunDoc expected = ResetPlanFor("113");
    expected.SetLines(predicted);
    expected.SetLinesText(ListText(expected.Lines()).bytes);
    expected.SetPlayType(PlayType::Set);
    expected.SetLineCounts(2, expected.CountAfterReduction());
    expected.SetLineCounts(expected.CountBeforeReduction(), 2);
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

TEST(PredictionApplicationTest, ExtractionByPredictionKeepsTheGridAndOptionsButNotTheJudgingResult)
{
    CKestrunDoc doc = JudgedBoxPlan();
    const PatternList kept{PatternFromValue(1299)};
    ApplyPredictionExtraction(doc, "114", kept);

    CKestrunDoc expected = JudgedBoxPlan();
    ClearJudgingResult(expected);
    expected.SetDrawNumber("114");
    expected.SetLines(kept);
    expected.SetLinesText(ListText(expected.Lines()).bytes);
    expected.SetLineCounts(expected.CountBeforeReduction(), 1);
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

TEST(PredictionApplicationTest, ExtractionByPredictionWithTheLinesUnchangedKeepsTheJudgingResult)
{
    CKestrunDoc doc = JudgedBoxPlan();
    ApplyPredictionExtraction(doc, "50", doc.Lines());

    CKestrunDoc expected = JudgedBoxPlan();
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
} // namespace kestrun
