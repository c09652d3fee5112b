#include "document/PredictionApplication.h"

#include <utility>

#include "document/PlanCommands.h"

namespace kestrun {

void ApplyNumberPrediction(CKestrunDoc& doc, std::string_view targetDrawNumber, const DigitGrid& picks)
{
    const PlanChangeScope command(doc);
    const bool mini = doc.PlayType() == PlayType::Mini;
    ResetPattern(doc);
    // A ミニ plan's picks are of 十 and 一 only: the plan stays a ミニ plan.
    if (mini) {
        doc.SetPlayType(PlayType::Mini);
    }
    doc.SetDrawNumber(targetDrawNumber);
    doc.SetDigitGrid(picks);
}

void ApplyPatternPrediction(CKestrunDoc& doc, std::string_view targetDrawNumber, PatternList lines,
                            PlayType handedIn)
{
    const PlanChangeScope command(doc);
    ResetPattern(doc);
    doc.SetDrawNumber(targetDrawNumber);
    doc.SetPlayType(handedIn);
    const auto count = static_cast<int>(lines.Size());
    ShowCreatedLines(doc, CreationLists{doc.PatternPool(), std::move(lines), count});
}

void ApplyPredictionExtraction(CKestrunDoc& doc, std::string_view targetDrawNumber, PatternList keptLines)
{
    const PlanChangeScope command(doc);
    doc.SetDrawNumber(targetDrawNumber);
    if (keptLines == doc.Lines()) {
        // OK without a run: the lines, and the judging of them, stay.
        doc.SetModifiedFlag();
        return;
    }
    ShowExtractedLines(doc, std::move(keptLines));
}

} // namespace kestrun
