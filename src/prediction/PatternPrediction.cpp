#include "prediction/PatternPrediction.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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

// Calls visit for every number of the span's positions, each position's
// digits in list order, the last position varying fastest.
template <typename Visit>
void ForEachNumberFrom(const DigitLists& digits, DigitSpan span, int position, NumberPattern& number,
                       Visit& visit)
{
    if (position == span.End()) {
        visit(std::as_const(number));
        return;
    }
    for (const int digit : digits[static_cast<std::size_t>(position)]) {
        number.digits[static_cast<std::size_t>(position)] = digit;
        ForEachNumberFrom(digits, span, position + 1, number, visit);
    }
}

// Every candidate, the first position's digits outermost; the running flag
// is tested before each of them. False when stopped.
template <typename Visit>
bool ForEachCandidate(const DigitLists& digits, DigitSpan span, const RunningFlag& running, Visit&& visit)
{
    NumberPattern number;
    for (const int first : digits[static_cast<std::size_t>(span.first)]) {
        if (running == 0) {
            return false;
        }
        number.digits[static_cast<std::size_t>(span.first)] = first;
        ForEachNumberFrom(digits, span, span.first + 1, number, visit);
    }
    return true;
}

// The number the span's digits make, the first position the highest.
int PatternValue(const NumberPattern& pattern, DigitSpan span)
{
    int value = 0;
    for (int position = span.first; position < span.End(); ++position) {
        value = value * 10 + pattern.digits[static_cast<std::size_t>(position)];
    }
    return value;
}

// The value of a winning number's digits at the span's positions, or -1.
// Read for every stored draw at every prediction, so it reads the bytes
// itself.
int WinningValue(std::string_view winningNumber, DigitSpan span)
{
    if (winningNumber.size() < static_cast<std::size_t>(span.End())) {
        return -1;
    }
    int value = 0;
    for (int position = span.first; position < span.End(); ++position) {
        const char c = winningNumber[static_cast<std::size_t>(position)];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

int NumbersOfSpan(DigitSpan span)
{
    int numbers = 1;
    for (int i = 0; i < span.count; ++i) {
        numbers *= kDigitCount;
    }
    return numbers;
}

// The candidates still in play, one byte per number (bytes: a bit vector
// costs a shift and mask per look-up). Candidates are unique numbers, so
// they are marked by value and never listed.
struct CandidateMarks {
    DigitSpan span;
    std::vector<unsigned char> inPlay =
        std::vector<unsigned char>(static_cast<std::size_t>(NumbersOfSpan(span)), 0);
    std::size_t count = 0;

    unsigned char& Mark(int value) { return inPlay[static_cast<std::size_t>(value)]; }
    bool InPlay(const NumberPattern& candidate) const
    {
        return inPlay[static_cast<std::size_t>(PatternValue(candidate, span))] != 0;
    }
};

CandidateMarks MarkCandidates(const DigitLists& digits, DigitSpan span)
{
    CandidateMarks marks{span};
    const RunningFlag running{1};
    ForEachCandidate(digits, span, running, [&marks](const NumberPattern& candidate) {
        marks.Mark(PatternValue(candidate, marks.span)) = 1;
        ++marks.count;
    });
    return marks;
}

// Removes past winning numbers, newest first, while more than the limit
// remain. False when stopped.
bool ThinByPastWinningNumbers(CandidateMarks& marks, const CNumbersDataBase& database,
                              const RunningFlag& running)
{
    const std::size_t draws = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    for (std::size_t i = draws; i-- > 0 && marks.count > kCandidateThinningLimit;) {
        if (running == 0) {
            return false;
        }
        const int value = WinningValue(database.m_winningNumbers[i], marks.span);
        if (value >= 0 && marks.Mark(value) != 0) {
            marks.Mark(value) = 0;
            --marks.count;
        }
    }
    return true;
}

// Box and set tickets cannot be bought for a number whose digits are all
// equal.
void UnmarkAllEqualForBoxAndSet(CandidateMarks& marks, PlayType playType)
{
    if (playType != PlayType::Box && playType != PlayType::Set) {
        return;
    }
    for (int digit = 0; digit < kDigitCount; ++digit) {
        NumberPattern allEqual;
        std::ranges::fill(allEqual.digits, digit);
        marks.Mark(PatternValue(allEqual, marks.span)) = 0;
    }
}

} // namespace

PatternList PredictPatterns(const CNumbersDataBase& database, const PatternPredictionInput& input,
                            RandomGenerator& random, RunningFlag& running, const ProgressSink& progress)
{
    progress(20);
    const CellScores scores =
        ScoreCells(database, input.start.previousWinningNumber, input.start.targetDrawNumber);
    progress(40);
    CellRanking ranking = RankCells(scores, random, GameDigits(database.m_game));
    ExcludeCells(ranking, input.options, input.start.previousWinningNumber, database);
    progress(50);
    const DigitSpan span = LineDigits(database.m_game, input.playType);
    const DigitLists digits = DigitsInRankingOrder(ranking);
    CandidateMarks marks = MarkCandidates(digits, span);
    progress(70);
    if (!ThinByPastWinningNumbers(marks, database, running)) {
        return {};
    }
    UnmarkAllEqualForBoxAndSet(marks, input.playType);
    const CandidateScorer scorer(scores,
                                 input.playType == PlayType::Box ? DigitOrder::Any : DigitOrder::Positional,
                                 input.start.previousWinningNumber, span);
    BestCandidates best(static_cast<std::size_t>(input.patternCount));
    const bool finished = ForEachCandidate(digits, span, running, [&](const NumberPattern& candidate) {
        // Scored whether in play or not: one test of both that rarely
        // passes costs less than a test of the marks that often fails.
        const int score = scorer.Score(candidate);
        if (marks.InPlay(candidate) & best.Wants(score)) {
            best.Offer(candidate, score);
        }
    });
    if (!finished) {
        return {};
    }
    progress(80);
    return running == 0 ? PatternList{} : best.Take();
}

} // namespace kestrun
