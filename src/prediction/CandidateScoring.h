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

    // What one digit adds at a position: to the sum of the digits' scores,
    // and to the count of its pairs equal to the previous winning number's.
    struct DigitShare {
        int score = 0;
        int equalPairs = 0;

        DigitShare operator+(DigitShare other) const
        {
            return {score + other.score, equalPairs + other.equalPairs};
        }
    };

    // Digits read from a damaged plan may be out of range; they score nothing.
    DigitShare ShareOf(std::size_t position, int digit) const
    {
        if (digit < 0 || digit >= kDigitCount) {
            return {};
        }
        const auto index = static_cast<std::size_t>(digit);
        return {m_digitScores[position][index], m_previousPairs[position][index]};
    }

    // The score of a candidate whose digits' shares sum to `shares`.
    static int ScoreOf(DigitShare shares) { return shares.score + (shares.equalPairs == 1 ? 8 : 0); }

    // Inline: called for every candidate of every prediction, so it walks all
    // four positions, which the tables give nothing outside the span.
    int Score(const NumberPattern& candidate) const
    {
        DigitShare shares;
        for (std::size_t position = 0; position < candidate.digits.size(); ++position) {
            shares = shares + ShareOf(position, candidate.digits[position]);
        }
        return ScoreOf(shares);
    }

private:
    using PositionTable = std::array<std::array<int, kDigitCount>, kPositionCount>;
    PositionTable m_digitScores{};
    // How often the digit occurs in the previous winning number, at the
    // positions of the span.
    PositionTable m_previousPairs{};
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
