/*
 * Drives the undo history the way a command would: take the plan's state, change the document,
 * then record the step. Undo and Redo write the stored plans back into the same document together
 * with their modified flags. The tests cover which changes make a step, when changes of one field
 * are joined, the limit of twenty steps, and the effect of a save or a clear. Plans are compared
 * by their serialized text or by the draw number, which serves as a simple counter of changes.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "PlanSetup.h"
#include "core/Judging.h"
#include "document/PlanCommands.h"
#include "document/PlanHistory.h"

namespace kestrun {
namespace {

// The tests need these two ids to differ from each other and from kNoField, since Record joins
// steps by comparing the field.
constexpr int kDrawNumberField = 1076;
constexpr int kPrizeField = 1174;

// Changes the plan as a command does, recording the step.
void Change(PlanHistory& history, CKestrunDoc& doc, const std::function<void(CKestrunDoc&)>& change,
            int field = PlanHistory::kNoField)
{
    // The state must be taken before the change runs; taken afterwards, it would equal the
    // document and no step would be made.
    PlanState before = StateOf(doc);
    change(doc);
    history.Record(std::move(before), doc, field);
}

void SetDrawNumber(PlanHistory& history, CKestrunDoc& doc, const std::string& drawNumber,
                   int field = PlanHistory::kNoField)
{
    Change(
        history, doc,
        [&drawNumber](CKestrunDoc& plan) {
            plan.SetDrawNumber(drawNumber);
            plan.SetModifiedFlag();
        },
        field);
}

// How many steps undo can go back, on copies.
int UndoSteps(PlanHistory history, CKestrunDoc doc)
{
    int steps = 0;
    for (; history.CanUndo(); ++steps) {
        history.Undo(doc);
    }
    return steps;
}

// Three lines, judged, with a grid, options and print settings: a plan with
// something in every kind of field.
CKestrunDoc JudgedPlan()
{
    // The lines must be in place before PrepareJudging, which refuses a plan without lines. The
    // modified flag is cleared last because the steps before it may set it, and the undo tests
    // need an unmodified start.
    CKestrunDoc doc;
    DigitGrid grid;
    grid.Select(0, 1);
    doc.SetDigitGrid(grid);
    doc.SetPlayType(PlayType::Box);
    EditReductionOptions(doc, [&](ReductionOptions& options) { options.exclusions.excludeTriple = true; });
    ShowCreatedLines(
        doc, {{}, PatternList{PatternFromValue(1234), PatternFromValue(4321), PatternFromValue(5678)}, 3});
    doc.SetPrize(1, "37,500");
    EditPrintSettings(doc, [&](PrintSettings& print) { print.offsetX = 7; });
    EXPECT_TRUE(PrepareJudging(doc, "1234", "6000"));
    ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
    doc.SetModifiedFlag(false);
    return doc;
}

TEST(PlanHistoryTest, UndoAndRedoWalkThroughThePlansWithTheirModifiedFlags)
{
    PlanHistory history;
    CKestrunDoc doc = JudgedPlan();
    const std::string judged = doc.Serialize();
    // Two steps give three plans to walk through: judged, reset and renumbered.
    Change(history, doc, ResetPattern);
    const std::string reset = doc.Serialize();
    SetDrawNumber(history, doc, "6001");
    const std::string renumbered = doc.Serialize();
    ASSERT_NE(judged, reset);

    history.Undo(doc);
    EXPECT_EQ(doc.Serialize(), reset);
    EXPECT_TRUE(doc.IsModified());
    history.Undo(doc);
    EXPECT_EQ(doc.Serialize(), judged);
    // The flag returns with the plan: the judged plan was unmodified when its state was taken, so
    // going back to it clears the flag again.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Lines().Size(), 3u);
    EXPECT_EQ(doc.HitKinds().size(), 3u);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    history.Redo(doc);
    EXPECT_EQ(doc.Serialize(), reset);
    EXPECT_TRUE(doc.IsModified());
    history.Redo(doc);
    EXPECT_EQ(doc.Serialize(), renumbered);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
}

TEST(PlanHistoryTest, AChangeThatLeavesTheFieldsMakesNoStep)
{
    PlanHistory history;
    CKestrunDoc doc = JudgedPlan();
    // Setting only the modified flag, or storing the draw number already there, leaves the fields
    // equal before and after.
    Change(history, doc, [](CKestrunDoc& plan) { plan.SetModifiedFlag(); });
    SetDrawNumber(history, doc, doc.DrawNumber());
    EXPECT_FALSE(history.CanUndo());
}

TEST(PlanHistoryTest, ANewChangeForgetsTheStepsToRedo)
{
    PlanHistory history;
    CKestrunDoc doc;
    SetDrawNumber(history, doc, "1");
    history.Undo(doc);
    ASSERT_TRUE(history.CanRedo());
    SetDrawNumber(history, doc, "2");
    EXPECT_FALSE(history.CanRedo());
    // The undone step to "1" is gone, so only the step to "2" can be undone.
    EXPECT_EQ(UndoSteps(history, doc), 1);
}

TEST(PlanHistoryTest, TheNewestTwentyStepsAreKept)
{
    PlanHistory history;
    CKestrunDoc doc;
    doc.SetDrawNumber("0");
    // With 25 changes and room for 20, the steps from "0" up to "5" are dropped. Twenty undos
    // therefore end at 25 - 20 = 5, and "0" can't be reached any more.
    for (int change = 1; change <= 25; ++change) {
        SetDrawNumber(history, doc, std::to_string(change));
    }
    for (int step = 0; step < 20; ++step) {
        ASSERT_TRUE(history.CanUndo()) << step;
        history.Undo(doc);
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(doc.DrawNumber(), "5");
    for (int step = 0; step < 20; ++step) {
        history.Redo(doc);
    }
    EXPECT_EQ(doc.DrawNumber(), "25");
}

TEST(PlanHistoryTest, ChangesOfOneFieldInARowMakeOneStep)
{
    // Each entry of fields is one change made under that field id; steps is how many undo steps
    // should remain. Changes with kNoField are never joined, not even with each other.
    struct Case {
        const char* name;
        std::vector<int> fields;
        int steps;
    };
    const Case cases[] = {
        {"typing one field", {kDrawNumberField, kDrawNumberField, kDrawNumberField}, 1},
        {"two fields", {kDrawNumberField, kPrizeField}, 2},
        {"commands", {PlanHistory::kNoField, PlanHistory::kNoField}, 2},
        {"a command between", {kDrawNumberField, PlanHistory::kNoField, kDrawNumberField}, 3},
    };
    for (const Case& c : cases) {
        PlanHistory history;
        CKestrunDoc doc;
        for (std::size_t change = 0; change < c.fields.size(); ++change) {
            // The draw number is what changes in every case, even under the prize field's id,
            // because only the id decides about joining.
            SetDrawNumber(history, doc, std::to_string(change + 1), c.fields[change]);
        }
        EXPECT_EQ(UndoSteps(history, doc), c.steps) << c.name;
        history.Undo(doc);
        // One undo removes the whole joined run and gives the empty number of a new plan.
        // Otherwise it removes the last change only: after three separate steps the number goes
        // from "3" to "2".
        EXPECT_EQ(doc.DrawNumber(), c.steps == 1 ? "" : std::to_string(c.fields.size() - 1)) << c.name;
    }
}

TEST(PlanHistoryTest, AnUndoEndsTheTypingOfAField)
{
    PlanHistory history;
    CKestrunDoc doc;
    SetDrawNumber(history, doc, "1", kDrawNumberField);
    SetDrawNumber(history, doc, "2");
    SetDrawNumber(history, doc, "3", kDrawNumberField);
    history.Undo(doc);
    // This must start a new step although the same field was typed last. If it were joined to the
    // undone typing, the next undo would skip "2" and go back to "1".
    SetDrawNumber(history, doc, "4", kDrawNumberField);
    history.Undo(doc);
    EXPECT_EQ(doc.DrawNumber(), "2");
}

TEST(PlanHistoryTest, AfterASaveOnlyTheSavedPlanIsUnmodified)
{
    PlanHistory history;
    CKestrunDoc doc;
    SetDrawNumber(history, doc, "1", kDrawNumberField);
    doc.SetModifiedFlag(false);
    // Saving also ends the typing: "12" comes from the same field as "1", yet the first undo stops
    // at the saved "1" instead of going back to the empty number.
    history.MarkSaved(doc);
    SetDrawNumber(history, doc, "12", kDrawNumberField);

    history.Undo(doc);
    EXPECT_EQ(doc.DrawNumber(), "1");
    EXPECT_FALSE(doc.IsModified());
    history.Undo(doc);
    EXPECT_EQ(doc.DrawNumber(), "");
    // The empty plan was unmodified when the test began, but the file now holds "1", so it counts
    // as modified.
    EXPECT_TRUE(doc.IsModified());
    history.Redo(doc);
    EXPECT_FALSE(doc.IsModified());
    history.Redo(doc);
    EXPECT_EQ(doc.DrawNumber(), "12");
    EXPECT_TRUE(doc.IsModified());
}

TEST(PlanHistoryTest, ClearingForgetsEveryStep)
{
    PlanHistory history;
    CKestrunDoc doc;
    SetDrawNumber(history, doc, "1");
    SetDrawNumber(history, doc, "2");
    history.Undo(doc);
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // Undo without a step is allowed and leaves the document as it is.
    history.Undo(doc);
    EXPECT_EQ(doc.DrawNumber(), "1");
}

} // namespace
} // namespace kestrun
