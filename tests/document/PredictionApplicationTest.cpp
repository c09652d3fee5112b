/*
 * Applies predictions to plans that already hold other content and checks what is kept and what is
 * cleared. A number prediction fills the digit grid and a pattern prediction brings its own lines;
 * both first reset the pattern. An extraction narrows the lines the plan has and keeps its grid
 * and options. The expected plan is mostly built by hand with the document's setters and compared
 * through Serialize, so a field left over from the old plan makes the test fail.
 */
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
    // 40 is unlike the number of lines, so a test can tell whether the count before reduction was
    // kept or replaced.
    doc.SetLineCounts(40, doc.CountAfterReduction());
    ShowExtractedLines(doc,
                       PatternList{PatternFromValue(1239), PatternFromValue(1299), PatternFromValue(1999)});
    doc.SetPrize(1, "37,500");
    // 9321 has the digits of 1239 in another order, so that line is the one box hit; 1299 and 1999
    // have other digits.
    EXPECT_TRUE(PrepareJudging(doc, "9321", "50"));
    ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
    EXPECT_EQ(doc.BoxWins(), 1);
    // Cleared last, so that a modified flag seen later comes from the prediction under test.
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
    // The picks share no position with the old grid, which has digits at positions 0 and 3. A
    // digit left there would show up in the comparison.
    DigitGrid picks;
    picks.Select(1, 0);
    picks.Select(1, 6);
    ApplyNumberPrediction(doc, "113", picks);

    CKestrunDoc expected = ResetPlanFor("113");
    expected.SetDigitGrid(picks);
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

// A ナンバーズ3 plan keeps its game; a ミニ plan's picks are of 十 and 一,
// so it stays a ミニ plan, and the others become straight as in ナンバーズ4.
TEST(PredictionApplicationTest, Numbers3NumberPredictionKeepsTheGameAndAMiniPlanStaysMini)
{
    const std::pair<PlayType, PlayType> cases[] = {{PlayType::Mini, PlayType::Mini},
                                                   {PlayType::Box, PlayType::Straight}};
    for (const auto& [before, after] : cases) {
        CKestrunDoc doc = NewPlanOf(Game::Numbers3);
        doc.SetPlayType(before);
        DigitGrid picks;
        picks.Select(1, 4);
        picks.Select(2, 7);
        ApplyNumberPrediction(doc, "7106", picks);
        EXPECT_EQ(doc.Game(), Game::Numbers3);
        // The streamed number tells which of the two cases failed.
        EXPECT_EQ(doc.PlayType(), after) << static_cast<int>(before);
        EXPECT_EQ(doc.DigitGrid(), picks);
        EXPECT_EQ(doc.DrawNumber(), "7106");
    }
}

TEST(PredictionApplicationTest, Numbers3PatternPredictionShowsThreeDigitLines)
{
    CKestrunDoc doc = NewPlanOf(Game::Numbers3);
    const DigitSpan numbers3 = GameDigits(Game::Numbers3);
    // The digit span decides the width: 19 becomes the three digits 0, 1, 9, where the default
    // span would give four.
    const PatternList predicted{PatternFromValue(19, numbers3), PatternFromValue(555, numbers3)};
    ApplyPatternPrediction(doc, "7106", predicted, PlayType::Box);
    EXPECT_EQ(doc.Lines(), predicted);
    EXPECT_EQ(doc.PlayType(), PlayType::Box);
    EXPECT_EQ(doc.LinesText(), "00001:  [ 0, 1, 9 ]\r\n00002:  [ 5, 5, 5 ]\r\n");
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
    // Both counts become the number of predicted lines, so the old 40 must not survive. As
    // SetLineCounts takes the two together, each call passes on the other count unchanged.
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

    // The expected plan starts from the full fixture and not from a reset one, because the grid,
    // the options and the play type have to stay.
    CKestrunDoc expected = JudgedBoxPlan();
    ClearJudgingResult(expected);
    expected.SetDrawNumber("114");
    expected.SetLines(kept);
    expected.SetLinesText(ListText(expected.Lines()).bytes);
    // The count before reduction stays 40, and only the count after it follows the one line kept.
    expected.SetLineCounts(expected.CountBeforeReduction(), 1);
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

TEST(PredictionApplicationTest, ExtractionByPredictionWithTheLinesUnchangedKeepsTheJudgingResult)
{
    CKestrunDoc doc = JudgedBoxPlan();
    // The target draw is 50, the one the plan was judged for, and the lines are its own. The hits
    // still fit the lines, so nothing is cleared, yet the plan is marked as modified.
    ApplyPredictionExtraction(doc, "50", doc.Lines());

    CKestrunDoc expected = JudgedBoxPlan();
    EXPECT_EQ(doc.Serialize(), expected.Serialize());
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
} // namespace kestrun
