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
    PatternList candidates = lines;
    progress(70);
    DropAllEqualForBoxAndSet(candidates, playType);
    std::vector<int> candidateScores;
    candidateScores.reserve(candidates.Size());
    const DigitOccurrences previous = OccurrencesOf(start.previousWinningNumber);
    for (const NumberPattern& candidate : candidates) {
        candidateScores.push_back(PositionalScore(candidate, scores) +
                                  PreviousNumberBonus(candidate, previous));
    }
    progress(80);
    return SelectBestCandidates(candidates, candidateScores, count);
}

} // namespace kestrun
