/*
 * Scores candidate numbers from the cell scores and selects the best of them. CandidateScorer
 * turns the cell scores into a table by position and digit when it is built, so scoring a
 * candidate needs only lookups. BestCandidates takes the scored candidates through Offer, cuts its
 * store back whenever it fills up, and puts the survivors in order only in Take.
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

int BestScoreAtAnyPosition(const CellScores& scores, int digit, DigitSpan span)
{
    // Starting from 0 means a digit never contributes less than nothing.
    int best = 0;
    for (int position = span.first; position < span.End(); ++position) {
        best = std::max(best, CellScore(scores, position, digit));
    }
    return best;
}

DigitOccurrences OccurrencesOf(std::string_view winningNumber, DigitSpan span)
{
    DigitOccurrences occurrences{};
    for (int position = span.first; position < span.End(); ++position) {
        if (const int digit = WinningDigit(winningNumber, position); digit >= 0) {
            ++occurrences[static_cast<std::size_t>(digit)];
        }
    }
    return occurrences;
}

} // namespace

void DropAllEqualForBoxAndSet(PatternList& candidates, LineKind kind)
{
    if (kind.playType != PlayType::Box && kind.playType != PlayType::Set) {
        return;
    }
    // The candidates that stay keep their relative order.
    PatternList kept;
    kept.Reserve(candidates.Size());
    for (const NumberPattern& candidate : candidates) {
        if (ClassifyNumber(candidate, kind.Digits()) != UnboxableClass(kind.game)) {
            kept.Append(candidate);
        }
    }
    candidates = std::move(kept);
}

CandidateScorer::CandidateScorer(const CellScores& scores, DigitOrder order,
                                 std::string_view previousWinningNumber, DigitSpan span)
    : m_span(span), m_previous(OccurrencesOf(previousWinningNumber, span))
{
    // Positions outside the span keep the table's initial zeros, so they add nothing to a score.
    for (int position = span.first; position < span.End(); ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            m_digitScores[static_cast<std::size_t>(position)][static_cast<std::size_t>(digit)] =
                order == DigitOrder::Positional ? CellScore(scores, position, digit)
                                                : BestScoreAtAnyPosition(scores, digit, span);
        }
    }
}

bool BestCandidates::Before(const Offered& a, const Offered& b)
{
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

void BestCandidates::Offer(const NumberPattern& candidate, int score)
{
    // Refused offers use up a number too, so the order is the place among all offers. It is
    // unique, which leaves no ties in Before.
    const std::size_t order = m_offered++;
    if (!Wants(score)) {
        return;
    }
    m_kept.push_back({candidate, score, order});
    // For a count of 10 the cut comes at 64 entries, for 100 at 200. The store then holds more
    // than the count, as CutToCount needs.
    if (m_kept.size() >= std::max<std::size_t>(2 * m_count, 64)) {
        CutToCount();
    }
}

void BestCandidates::CutToCount()
{
    const auto countEnd = m_kept.begin() + static_cast<std::ptrdiff_t>(m_count);
    std::ranges::nth_element(m_kept, countEnd, Before);
    m_kept.erase(countEnd, m_kept.end());
    // A later offer that only equals this score would lose the tie on order, so Wants can refuse
    // it.
    m_worstKept = std::ranges::min(m_kept, {}, &Offered::score).score;
    m_cut = true;
}

PatternList BestCandidates::Take()
{
    // Fewer than the count come back when fewer were offered.
    const std::size_t count = std::min(m_count, m_kept.size());
    std::ranges::partial_sort(m_kept, m_kept.begin() + static_cast<std::ptrdiff_t>(count), Before);
    PatternList selected;
    selected.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        selected.Append(m_kept[i].candidate);
    }
    return selected;
}

} // namespace kestrun
