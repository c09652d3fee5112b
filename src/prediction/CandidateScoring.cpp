/*
 * Prepares digit scores for judging candidate numbers and keeps the best of a stream of them.
 * CandidateScorer turns the cell scores and the previous winning number into two tables, so that
 * scoring a candidate takes only lookups. BestCandidates buffers offers, trims the buffer when it
 * fills and sorts only in Take.
 */
#include "prediction/CandidateScoring.h"

#include <algorithm>

#include "core/NumberClass.h"

namespace kestrun {

namespace {

int CellScore(const CellScores& scores, int position, int digit)
{
    return scores[static_cast<std::size_t>(CellIndex(position, digit))];
}

int BestScoreAtAnyPosition(const CellScores& scores, int digit)
{
    int best = 0;
    for (int position = 0; position < kPositionCount; ++position) {
        best = std::max(best, CellScore(scores, position, digit));
    }
    return best;
}

DigitOccurrences OccurrencesOf(std::string_view winningNumber)
{
    DigitOccurrences occurrences{};
    for (int position = 0; position < kPositionCount; ++position) {
        // Missing or non-digit characters give -1 and are not counted, so an empty number leaves
        // no pairs to match. For 1123 the count of 1 is 2, and a candidate with a single 1 already
        // makes two pairs.
        if (const int digit = WinningDigit(winningNumber, position); digit >= 0) {
            ++occurrences[static_cast<std::size_t>(digit)];
        }
    }
    return occurrences;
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

CandidateScorer::CandidateScorer(const CellScores& scores, DigitOrder order,
                                 std::string_view previousWinningNumber)
    : m_previous(OccurrencesOf(previousWinningNumber))
{
    for (int position = 0; position < kPositionCount; ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            m_digitScores[static_cast<std::size_t>(position)][static_cast<std::size_t>(digit)] =
                order == DigitOrder::Positional ? CellScore(scores, position, digit)
                                                : BestScoreAtAnyPosition(scores, digit);
        }
    }
}

bool BestCandidates::Before(const Offered& a, const Offered& b)
{
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

void BestCandidates::Offer(const NumberPattern& candidate, int score)
{
    const std::size_t order = m_offered++;
    if (!Wants(score)) {
        return;
    }
    m_kept.push_back({candidate, score, order});
    // A count of 10 cuts at 64 kept offers, a count of 100 at 200. The limit is above the count in
    // both cases, so CutToCount has something to drop.
    if (m_kept.size() >= std::max<std::size_t>(2 * m_count, 64)) {
        CutToCount();
    }
}

void BestCandidates::CutToCount()
{
    const auto countEnd = m_kept.begin() + static_cast<std::ptrdiff_t>(m_count);
    // This only parts the best from the rest, without sorting them. A later offer that equals the
    // worst kept score would lose on order anyway, so Wants can refuse it.
    std::ranges::nth_element(m_kept, countEnd, Before);
    m_kept.erase(countEnd, m_kept.end());
    m_worstKept = std::ranges::min(m_kept, {}, &Offered::score).score;
    m_cut = true;
}

PatternList BestCandidates::Take()
{
    const std::size_t count = std::min(m_count, m_kept.size());
    // Neither this sort nor the cut is stable; the order number in Before is what keeps ties in
    // the order offered.
    std::ranges::partial_sort(m_kept, m_kept.begin() + static_cast<std::ptrdiff_t>(count), Before);
    PatternList selected;
    selected.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        selected.Append(m_kept[i].candidate);
    }
    return selected;
}

} // namespace kestrun
