#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "core/PatternList.h"
#include "prediction/CellScoring.h"

namespace kestrun {

// Box and set tickets cannot be bought for a number whose digits are all
// equal: オール in ナンバーズ4, トリプル in ナンバーズ3.
void DropAllEqualForBoxAndSet(PatternList& candidates, LineKind kind = {});

// How often each digit occurs in a winning number.
using DigitOccurrences = std::array<int, kDigitCount>;

// Whether a candidate's digits score at their own positions, or each at the
// best position it has: the score of a number whose order does not matter.
enum class DigitOrder { Positional, Any };

// Scores candidates of the span's positions from the cell scores: the sum of
// their digits' scores, plus 8 when exactly one of the pairs of the
// candidate's digits and the previous winning number's digits (at the same
// positions) is equal. The per-digit scores are worked out once, for all the
// candidates of a prediction.
class CandidateScorer
{
public:
    CandidateScorer(const CellScores& scores, DigitOrder order, std::string_view previousWinningNumber,
                    DigitSpan span = {});

    // Digits read from a damaged plan may be out of range; they score nothing.
    // Inline: called for every candidate of every prediction.
    int Score(const NumberPattern& candidate) const
    {
        int score = 0;
        int equalPairs = 0;
        for (int position = m_span.first; position < m_span.End(); ++position) {
            const int digit = candidate.digits[static_cast<std::size_t>(position)];
            if (digit >= 0 && digit < kDigitCount) {
                score += m_digitScores[static_cast<std::size_t>(position)][static_cast<std::size_t>(digit)];
                equalPairs += m_previous[static_cast<std::size_t>(digit)];
            }
        }
        return score + (equalPairs == 1 ? 8 : 0);
    }

private:
    DigitSpan m_span;
    std::array<std::array<int, kDigitCount>, kPositionCount> m_digitScores{};
    DigitOccurrences m_previous{};
};

// The best of candidates offered in their order: by falling score, equal
// scores in the order offered, at most `count` of them. Offers are kept
// until twice the count have come, then cut back to the best, so a few
// best of many cost one comparison for most offers and many best stay fast.
class BestCandidates
{
public:
    explicit BestCandidates(std::size_t count) : m_count(count) {}

    // False when an offer of this score would surely be refused: the check
    // most offers end at, inline so that it costs no call.
    bool Wants(int score) const { return m_count != 0 && (!m_cut || score > m_worstKept); }
    void Offer(const NumberPattern& candidate, int score);
    PatternList Take();

private:
    struct Offered {
        NumberPattern candidate;
        int score;
        std::size_t order;
    };
    // Falling score, then the order offered.
    static bool Before(const Offered& a, const Offered& b);
    void CutToCount();

    std::size_t m_count;
    std::size_t m_offered = 0;
    std::vector<Offered> m_kept;
    // After a cut, an offer scoring at most the worst kept cannot enter.
    bool m_cut = false;
    int m_worstKept = 0;
};

} // namespace kestrun
