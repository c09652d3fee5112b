#include "prediction/PatternPrediction.h"

#include <array>
#include <optional>

#include "prediction/CandidateScoring.h"

namespace kestrun {

namespace {

using DigitLists = std::array<std::vector<int>, kPositionCount>;

DigitLists DigitsInRankingOrder(const CellRanking& ranking)
{
    DigitLists digits;
    for (const int cell : ranking) {
        digits[static_cast<std::size_t>(cell / kDigitCount)].push_back(cell % kDigitCount);
    }
    return digits;
}

// Ones vary fastest; nullopt when stopped.
std::optional<PatternList> BuildCandidates(const DigitLists& digits, const RunningFlag& running)
{
    PatternList candidates;
    candidates.Reserve(digits[0].size() * digits[1].size() * digits[2].size() * digits[3].size());
    for (const int thousands : digits[0]) {
        if (running == 0) {
            return std::nullopt;
        }
        for (const int hundreds : digits[1]) {
            for (const int tens : digits[2]) {
                for (const int ones : digits[3]) {
                    candidates.Append(NumberPattern{{thousands, hundreds, tens, ones}});
                }
            }
        }
    }
    return candidates;
}

int PatternValue(const NumberPattern& pattern)
{
    const auto& d = pattern.digits;
    return ((d[0] * 10 + d[1]) * 10 + d[2]) * 10 + d[3];
}

// The value of a winning-number text of four digits, or -1. Read for every
// stored draw at every prediction, so it reads the bytes itself.
int WinningValue(std::string_view winningNumber)
{
    if (winningNumber.size() < static_cast<std::size_t>(kPositionCount)) {
        return -1;
    }
    int value = 0;
    for (std::size_t position = 0; position < static_cast<std::size_t>(kPositionCount); ++position) {
        const char c = winningNumber[position];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Removes past winning numbers, newest first, while more than the limit
// remain. Candidates are unique numbers, so each is found by its value
// instead of by scanning the list for every draw. False when stopped.
bool ThinByPastWinningNumbers(PatternList& candidates, const CNumbersDataBase& database,
                              const RunningFlag& running)
{
    if (candidates.Size() <= kCandidateThinningLimit) {
        return true;
    }
    std::vector<unsigned char> present(10000, 0); // bytes: a bit vector costs a shift and mask per look-up
    for (const NumberPattern& candidate : candidates) {
        present[static_cast<std::size_t>(PatternValue(candidate))] = 1;
    }
    std::size_t remaining = candidates.Size();
    const std::size_t draws = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    for (std::size_t i = draws; i-- > 0 && remaining > kCandidateThinningLimit;) {
        if (running == 0) {
            return false;
        }
        const int value = WinningValue(database.m_winningNumbers[i]);
        if (value >= 0 && present[static_cast<std::size_t>(value)]) {
            present[static_cast<std::size_t>(value)] = 0;
            --remaining;
        }
    }
    PatternList kept;
    kept.Reserve(remaining);
    for (const NumberPattern& candidate : candidates) {
        if (present[static_cast<std::size_t>(PatternValue(candidate))]) {
            kept.Append(candidate);
        }
    }
    candidates = std::move(kept);
    return true;
}

std::optional<std::vector<int>> ScoreCandidates(const PatternList& candidates, const CellScores& scores,
                                                const PatternPredictionInput& input,
                                                const RunningFlag& running)
{
    std::vector<int> candidateScores;
    candidateScores.reserve(candidates.Size());
    const DigitOccurrences previous = OccurrencesOf(input.start.previousWinningNumber);
    for (const NumberPattern& candidate : candidates) {
        if (running == 0) {
            return std::nullopt;
        }
        const int score = input.playType == PlayType::Box ? BoxScore(candidate, scores)
                                                          : PositionalScore(candidate, scores);
        candidateScores.push_back(score + PreviousNumberBonus(candidate, previous));
    }
    return candidateScores;
}

} // namespace

PatternList PredictPatterns(const CNumbersDataBase& database, const PatternPredictionInput& input,
                            RandomGenerator& random, RunningFlag& running, const ProgressSink& progress)
{
    progress(20);
    const CellScores scores =
        ScoreCells(database, input.start.previousWinningNumber, input.start.targetDrawNumber);
    progress(40);
    CellRanking ranking = RankCells(scores, random);
    ExcludeCells(ranking, input.options, input.start.previousWinningNumber, database);
    progress(50);
    std::optional<PatternList> candidates = BuildCandidates(DigitsInRankingOrder(ranking), running);
    if (!candidates) {
        return {};
    }
    progress(70);
    if (!ThinByPastWinningNumbers(*candidates, database, running)) {
        return {};
    }
    DropAllEqualForBoxAndSet(*candidates, input.playType);
    const auto candidateScores = ScoreCandidates(*candidates, scores, input, running);
    if (!candidateScores) {
        return {};
    }
    progress(80);
    PatternList result =
        SelectBestCandidates(*candidates, *candidateScores, static_cast<std::size_t>(input.patternCount));
    return running == 0 ? PatternList{} : result;
}

} // namespace kestrun
