#pragma once

namespace kestrun {

class CKestrunView;
class Prompter;

// The main view's side of the three prediction commands: each opens its
// dialog on a copy of the analysis and, on OK, applies the result to the
// plan.

// Commands 160, 154 and 157 need an analysis that was shown and is not
// being rewritten, and lines that no job writes: applying replaces them.
bool PredictionsEnabled(const CKestrunView& view);

// Command 160 "数字予想".
void RunNumberPrediction(CKestrunView& view, Prompter& prompter);
// Command 154 "パターン予想".
void RunPatternPrediction(CKestrunView& view, Prompter& prompter);
// Command 157 "予想データによる抽出".
void RunPredictionExtraction(CKestrunView& view, Prompter& prompter);

} // namespace kestrun
