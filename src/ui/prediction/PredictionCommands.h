#pragma once

#include <QString>

namespace kestrun {

class CKestrunView;
class PlayerSession;
class Prompter;

// The main view's side of the three prediction commands: each opens its
// dialog on a copy of the session's analysis of the plan's game and, on OK,
// applies the result to the plan.

// id::NumberPrediction, id::PatternPrediction and id::PredictionExtract need
// an analysis that was shown and is not being rewritten, and lines that no
// job writes: applying replaces them. What is missing, or nothing.
QString WhyPredictionsDisabled(const CKestrunView& view, const PlayerSession& session);

// id::NumberPrediction "数字予想".
void RunNumberPrediction(CKestrunView& view, PlayerSession& session, Prompter& prompter);
// id::PatternPrediction "パターン予想".
void RunPatternPrediction(CKestrunView& view, PlayerSession& session, Prompter& prompter);
// id::PredictionExtract "予想データによる抽出".
void RunPredictionExtraction(CKestrunView& view, PlayerSession& session, Prompter& prompter);

} // namespace kestrun
