#pragma once

#include <string_view>

#include "core/DigitGrid.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "document/KestrunDoc.h"

namespace kestrun {

// What the OK buttons of the three prediction dialogs do to the plan; the
// main view and the command-line front end share these, so both act alike.

// "予想を適用して終了" of the number prediction: a pattern reset, the target
// draw, and exactly the picked digits ticked; a ミニ plan stays one. The
// axis texts of the picks belong to the main view, not to the plan.
void ApplyNumberPrediction(CKestrunDoc& doc, std::string_view targetDrawNumber, const DigitGrid& picks);

// "予想を適用して終了" of the pattern prediction: a pattern reset, the target
// draw, the predicted lines with the play type handed to the dialog, and
// both counts the number of lines.
void ApplyPatternPrediction(CKestrunDoc& doc, std::string_view targetDrawNumber, PatternList lines,
                            PlayType handedIn);

// "適用して終了" of the extraction by prediction: the target draw and the kept
// lines, shown as after an extraction, so the judging result goes with the
// old lines; lines that come back unchanged keep it. The grid and the
// options stay.
void ApplyPredictionExtraction(CKestrunDoc& doc, std::string_view targetDrawNumber, PatternList keptLines);

} // namespace kestrun
