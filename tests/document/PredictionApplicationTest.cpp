/*
 * Checks what a prediction keeps of an existing plan. Each case applies one prediction to
 * JudgedBoxPlan, builds the expected plan by hand and compares the serialised forms, so a stored
 * field left over from the old plan fails the test. Number and pattern predictions build on a
 * reset plan, while an extraction keeps the grid and options and drops the judging result once the
 * lines change.
 */
#include <gtest/gtest.h>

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
    doc.m_digitGrid.Select(0, 1);
    doc.m_digitGrid.Select(3, 9);
    doc.m_kReductionBox = 1;
    doc.m_excludeAll = 1;
    doc.m_playType = PlayType::Box;
    doc.m_countBeforeReduction = 40;
    doc.m_lines = PatternList{PatternFromValue(1239), PatternFromValue(1299), PatternFromValue(1999)};
    ShowExtractedLines(doc);
    doc.m_boxPrize = "37,500";
    EXPECT_TRUE(PrepareJudging(doc, "9321", "50"));
    ShowJudgement(doc, JudgeLines(doc.m_lines, doc.m_playType, doc.m_winningNumber));
    // Of the three lines only 1239 has the digits of 9321, which gives the single Box win.
    EXPECT_EQ(doc.m_boxWins, 1);
    // Cleared so that the check after each prediction shows that it sets the flag itself.
    doc.SetModifiedFlag(false);
    return doc;
}

// The plan a pattern reset leaves of JudgedBoxPlan, with the target draw.
CKestrunDoc ResetPlanFor(std::string_view targetDrawNumber)
{
    CKestrunDoc expected;
    ClearJudgingResult(expected);
    expected.m_drawNumber = targetDrawNumber;
    return expected;
}

TEST(PredictionApplicationTest, NumberPredictionResetsThePatternAndTicksExactlyThePicks)
{
    CKestrunDoc doc = JudgedBoxPlan();
    // The old plan had 1 in the first position and 9 in the last; neither may remain beside these
    // picks in the second.
    DigitGrid picks;
    picks.Select(1, 0);
    picks.Select(1, 6);
    ApplyNumberPrediction(doc, "113", picks);

    CKestrunDoc expected = ResetPlanFor("113");
    expected.m_digitGrid = picks;
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

TEST(PredictionApplicationTest, PatternPredictionMakesThePredictedLinesThePlanWithThePlayTypeHandedIn)
{
    CKestrunDoc doc = JudgedBoxPlan();
    const PatternList predicted{PatternFromValue(2611), PatternFromValue(1611)};
    ApplyPatternPrediction(doc, "113", predicted, PlayType::Set);

    CKestrunDoc expected = ResetPlanFor("113");
    expected.m_lines = predicted;
    expected.m_linesText = ListText(expected.m_lines);
    expected.m_playType = PlayType::Set;
    // Both counts become the number of predicted lines; the old 40 is not kept.
    expected.m_countBeforeReduction = 2;
    expected.m_countAfterReduction = 2;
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
    expected.m_drawNumber = "114";
    expected.m_lines = kept;
    expected.m_linesText = ListText(expected.m_lines);
    // Only the count after reduction follows the lines; the 40 before reduction stays.
    expected.m_countAfterReduction = 1;
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

TEST(PredictionApplicationTest, ExtractionByPredictionWithTheLinesUnchangedKeepsTheJudgingResult)
{
    CKestrunDoc doc = JudgedBoxPlan();
    // With the same draw and the same lines the judgement still fits and stays, yet the plan is
    // marked modified.
    ApplyPredictionExtraction(doc, "50", doc.m_lines);

    CKestrunDoc expected = JudgedBoxPlan();
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
} // namespace kestrun
