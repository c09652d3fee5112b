/*
 * Each function puts the target draw and its dialog's outcome into the plan; both predictions
 * start from a reset pattern, the extraction keeps grid and options.
 */
#include "document/PredictionApplication.h"

#include <utility>

#include "document/PlanCommands.h"

namespace kestrun {

void ApplyNumberPrediction(CKestrunDoc& doc, std::string_view targetDrawNumber, const DigitGrid& picks)
{
    ResetPattern(doc);
    doc.m_drawNumber = targetDrawNumber;
    doc.m_digitGrid = picks;
}

void ApplyPatternPrediction(CKestrunDoc& doc, std::string_view targetDrawNumber, PatternList lines,
                            PlayType handedIn)
{
    // The reset empties the lines and sets the play type back to straight, so both are stored
    // after it, and before the counts are shown.
    ResetPattern(doc);
    doc.m_drawNumber = targetDrawNumber;
    doc.m_lines = std::move(lines);
    doc.m_playType = handedIn;
    ShowCreatedLines(doc, static_cast<int>(doc.m_lines.Size()));
}

void ApplyPredictionExtraction(CKestrunDoc& doc, std::string_view targetDrawNumber, PatternList keptLines)
{
    doc.m_drawNumber = targetDrawNumber;
    if (keptLines == doc.m_lines) {
        // OK without a run: the lines, and the judging of them, stay.
        doc.SetModifiedFlag();
        return;
    }
    doc.m_lines = std::move(keptLines);
    ShowExtractedLines(doc);
}

} // namespace kestrun
