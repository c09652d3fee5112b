#include "prediction/CandidateScoring.h"

#include <algorithm>
#include <numeric>

#include "core/NumberClass.h"

namespace kestrun {

namespace {

// Digits read from a damaged plan may be out of range; they score nothing.
int CellScore(const CellScores& scores, int position, int digit)
{
    if (digit < 0 || digit >= kDigitCount) {
        return 0;
    }
    return scores[static_cast<std::size_t>(CellIndex(position, digit))];
}

} // namespace

void DropAllEqualForBoxAndSet(PatternList& candidates, PlayType playType)
{
    if (playType == PlayType::Straight) {
        return;
    }
    PatternList kept;
    kept.Reserve(candidates.Size());
    for (const NumberPattern& candidate : candidates) {
        if (ClassifyNumber(candidate) != NumberClass::All) {
            kept.Append(candidate);
        }
    }
    candidates = std::move(kept);
}

int PositionalScore(const NumberPattern& candidate, const CellScores& scores)
{
    int score = 0;
    for (int position = 0; position < kPositionCount; ++position) {
        score += CellScore(scores, position, candidate.digits[static_cast<std::size_t>(position)]);
    }
    return score;
}

int BoxScore(const NumberPattern& candidate, const CellScores& scores)
{
    int score = 0;
    for (const std::int32_t digit : candidate.digits) {
        int best = 0;
        for (int position = 0; position < kPositionCount; ++position) {
            best = std::max(best, CellScore(scores, position, digit));
        }
        score += best;
    }
    return score;
}

DigitOccurrences OccurrencesOf(std::string_view winningNumber)
{
    DigitOccurrences occurrences{};
    for (int position = 0; position < kPositionCount; ++position) {
        if (const int digit = WinningDigit(winningNumber, position); digit >= 0) {
            ++occurrences[static_cast<std::size_t>(digit)];
        }
    }
    return occurrences;
}

int PreviousNumberBonus(const NumberPattern& candidate, const DigitOccurrences& previous)
{
    int equalPairs = 0;
    for (const std::int32_t digit : candidate.digits) {
        if (digit >= 0 && digit < kDigitCount) {
            equalPairs += previous[static_cast<std::size_t>(digit)];
        }
    }
    return equalPairs == 1 ? 8 : 0;
}

PatternList SelectBestCandidates(const PatternList& candidates, const std::vector<int>& scores,
                                 std::size_t count)
{
    // The walk over the score values from the highest down, taking equal
    // scores in candidate order, is an order by falling score and then rising
    // index; only its first `count` places are needed.
    std::vector<std::size_t> order(candidates.Size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    count = std::min(count, order.size());
    std::ranges::partial_sort(order, order.begin() + static_cast<std::ptrdiff_t>(count),
                              [&scores](std::size_t a, std::size_t b) {
                                  return scores[a] != scores[b] ? scores[a] > scores[b] : a < b;
                              });
    PatternList selected;
    for (std::size_t i = 0; i < count; ++i) {
        selected.Append(candidates[order[i]]);
    }
    return selected;
}

} // namespace kestrun
