/*
 * Tests what a plan tells its listeners when it changes. WatchedPlan sets up a judged plan and
 * then records each notification as a set of PlanAspect flags, so a test runs a command and
 * compares the record with what it expects. The parameterised test does this for single commands;
 * the others cover refused commands, commands grouped by a PlanChangeScope, undo, a new plan,
 * copies and removed listeners.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "NumberLists.h"
#include "PlanSetup.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "document/PlanHistory.h"
#include "document/PredictionApplication.h"

namespace kestrun {
namespace {

using A = PlanAspect;

// A plan of two judged lines, and a record of what its listener is told.
struct WatchedPlan {
    WatchedPlan()
    {
        // The order matters: the lines must exist before they are judged, and PrepareJudging sets
        // the winning number that JudgeLines reads.
        ShowCreatedLines(doc, {{}, PatternList{PatternFromValue(1234), PatternFromValue(4321)}, 2});
        EXPECT_TRUE(PrepareJudging(doc, "1234", "100"));
        ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
        // Added last, so that the setup above leaves no entries. The listener holds the address of
        // this object, so a WatchedPlan must stay where it was built and not be copied or moved.
        doc.AddListener([this](PlanAspect changed) { told.push_back(changed); });
    }

    CKestrunDoc doc;
    std::vector<PlanAspect> told;
};

struct CommandCase {
    const char* name;
    std::function<void(CKestrunDoc&)> command;
    PlanAspect changed;
};

class PlanNotificationTest : public testing::TestWithParam<CommandCase>
{
};

TEST_P(PlanNotificationTest, ACommandTellsOnceWhatItChanged)
{
    WatchedPlan plan;
    GetParam().command(plan.doc);
    // Comparing with a vector of one element checks the number of notifications as well as their
    // flags: the same flags told in two parts would fail.
    EXPECT_EQ(plan.told, std::vector{GetParam().changed});
}

// Flags joined with | are expected in a single notification. The last argument turns each case's
// name into part of the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlanNotificationTest,
    testing::Values(
        CommandCase{"PatternReset", ResetPattern, A::Grid | A::PlayType | A::Options | A::Lines | A::Judging},
        CommandCase{"JudgingReset", ClearJudgingResult, A::Judging},
        CommandCase{"DeleteLine", [](CKestrunDoc& doc) { ASSERT_TRUE(DeleteLine(doc, 1)); },
                    A::Lines | A::Judging},
        CommandCase{"PrepareJudging",
                    [](CKestrunDoc& doc) { ASSERT_TRUE(PrepareJudging(doc, "4321", "101")); },
                    A::Judging | A::DrawNumber},
        CommandCase{"Prizes",
                    [](CKestrunDoc& doc) {
                        SetPrizes(doc, {"900,000", "", "", ""});
                    },
                    A::Judging},
        CommandCase{"Extraction",
                    [](CKestrunDoc& doc) { ShowExtractedLines(doc, PatternList{PatternFromValue(4321)}); },
                    A::Lines | A::Judging},
        CommandCase{"Creation",
                    [](CKestrunDoc& doc) {
                        // Creation replaces judged lines too, yet tells of Lines alone, while the
                        // extraction above also tells of Judging.
                        ShowCreatedLines(doc, {{}, PatternList{PatternFromValue(7)}, 1});
                    },
                    A::Lines},
        CommandCase{"PredictedExtraction",
                    [](CKestrunDoc& doc) { ApplyPredictionExtraction(doc, "102", doc.Lines()); },
                    A::DrawNumber},
        CommandCase{"DrawNumber", [](CKestrunDoc& doc) { doc.SetDrawNumber("103"); }, A::DrawNumber},
        CommandCase{"PitchAdjusts", [](CKestrunDoc& doc) { doc.SetPitchAdjusts(1, 2); }, A::PrintSettings},
        CommandCase{"FileForm",
                    [](CKestrunDoc& doc) { ASSERT_TRUE(doc.Deserialize(CKestrunDoc{}.Serialize())); },
                    A::WholePlan}),
    [](const testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

TEST(PlanNotificationTest, ARefusedCommandTellsNothing)
{
    WatchedPlan plan;
    EXPECT_FALSE(DeleteLine(plan.doc, 3));
    EXPECT_FALSE(PrepareJudging(plan.doc, "12", "101"));
    EXPECT_TRUE(plan.told.empty());
}

TEST(PlanNotificationTest, CommandsInsideACommandTellOnceAtItsEnd)
{
    WatchedPlan plan;
    {
        // While the scope lives, changes are gathered and not told; its destructor sends them as
        // one notification. The inner braces end it before the final check.
        const PlanChangeScope command(plan.doc);
        ClearJudgingResult(plan.doc);
        plan.doc.SetDrawNumber("200");
        EXPECT_TRUE(plan.told.empty());
    }
    EXPECT_EQ(plan.told, std::vector{A::Judging | A::DrawNumber});
}

TEST(PlanNotificationTest, UndoAndANewPlanTellTheWholePlan)
{
    WatchedPlan plan;
    PlanHistory history;
    // The state has to be taken before the command runs, since Record is handed the earlier state
    // together with the plan as it is after the change.
    PlanState before = StateOf(plan.doc);
    ClearJudgingResult(plan.doc);
    history.Record(std::move(before), plan.doc);
    plan.told.clear();
    history.Undo(plan.doc);
    EXPECT_EQ(plan.told, std::vector{A::WholePlan});
    EXPECT_EQ(plan.doc.WinningNumber(), "1234");

    struct NoStore : PrintSettingsSource {
        PrintSettings ReadPrintSettings() const override { return {}; }
    };
    plan.told.clear();
    plan.doc.OnNewDocument(NoStore{}, Game::Numbers4);
    EXPECT_EQ(plan.told, std::vector{A::WholePlan});
    // File New keeps the listeners: the view goes on showing the plan.
    plan.doc.SetDrawNumber("300");
    // One entry for the new plan and one for the draw number, which shows that the listener is
    // still attached.
    EXPECT_EQ(plan.told.size(), 2u);
}

// A copy is another plan: its changes are not the original's.
TEST(PlanNotificationTest, ACopyTellsNotTheOriginalsListeners)
{
    WatchedPlan plan;
    // Copying takes the plan's contents but not its listeners; otherwise resetting the copy would
    // add to the original's record.
    CKestrunDoc copy = plan.doc;
    ResetPattern(copy);
    EXPECT_TRUE(plan.told.empty());
}

TEST(PlanNotificationTest, ARemovedListenerIsToldNothing)
{
    CKestrunDoc doc;
    int told = 0;
    const int id = doc.AddListener([&told](PlanAspect) { ++told; });
    doc.SetDrawNumber("1");
    doc.RemoveListener(id);
    doc.SetDrawNumber("2");
    // Only the change made before RemoveListener is counted.
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace kestrun
