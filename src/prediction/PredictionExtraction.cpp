/*
 * Scores the given lines from the cell scores and the previous winning number, and keeps the best
 * of them.
 */
#include "prediction/PredictionExtraction.h"

#include "prediction/CandidateScoring.h"

namespace kestrun {

PatternList ExtractByPrediction(const CNumbersDataBase& database, const PatternList& lines, std::size_t count,
                                const PredictionStart& start, PlayType playType, const ProgressSink& progress)
{
    progress(20);
    const CellScores scores = ScoreCells(database, start.previousWinningNumber, start.targetDrawNumber);
    progress(40);
    progress(50);
    // A copy, because the next step removes lines and the caller's list must stay whole.
    PatternList candidates = lines;
    progress(70);
    const LineKind kind{database.m_game, playType};
    // Dropped before scoring, so that these lines cannot take any of the count places.
    DropAllEqualForBoxAndSet(candidates, kind);
    const CandidateScorer scorer(scores, DigitOrder::Positional, start.previousWinningNumber, kind.Digits());
    BestCandidates best(count);
    for (const NumberPattern& candidate : candidates) {
        best.Offer(candidate, scorer.Score(candidate));
    }
    progress(80);
    return best.Take();
}

} // namespace kestrun
