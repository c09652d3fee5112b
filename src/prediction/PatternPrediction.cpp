#include "prediction/PatternPrediction.h"

#include <algorithm>
#include <array>
#include <vector>

#include "prediction/CandidateScoring.h"

namespace kestrun {

namespace {

using DigitLists = std::array<std::vector<int>, kPositionCount>;

// Each position's digits in ranking order; a position the lines do not
// hold has the one digit 0 their numbers keep there.
DigitLists DigitsInRankingOrder(const CellRanking& ranking, DigitSpan span)
{
    DigitLists digits;
    for (const int cell : ranking) {
        if (span.Holds(cell / kDigitCount)) {
            digits[static_cast<std::size_t>(cell / kDigitCount)].push_back(cell % kDigitCount);
        }
    }
    for (int position = 0; position < kPositionCount; ++position) {
        if (!span.Holds(position)) {
            digits[static_cast<std::size_t>(position)] = {0};
        }
    }
    return digits;
}

// Calls visit(candidate, score) for every candidate, the last position
// varying fastest; the running flag is tested before each digit of the
// first. The digits' shares of the score are summed a position at a time,
// so the innermost loop adds one. False when stopped.
template <typename Visit>
bool ForEachCandidate(const DigitLists& digits, const CandidateScorer& scorer, const RunningFlag& running,
                      Visit&& visit)
{
    using Share = CandidateScorer::DigitShare;
    for (const int thousands : digits[0]) {
        if (running == 0) {
            return false;
        }
        const Share first = scorer.ShareOf(0, thousands);
        for (const int hundreds : digits[1]) {
            const Share second = first + scorer.ShareOf(1, hundreds);
            for (const int tens : digits[2]) {
                const Share third = second + scorer.ShareOf(2, tens);
                for (const int ones : digits[3]) {
                    visit(NumberPattern{{thousands, hundreds, tens, ones}},
                          CandidateScorer::ScoreOf(third + scorer.ShareOf(3, ones)));
                }
            }
        }
    }
    return true;
}

int PatternValue(const NumberPattern& pattern)
{
    const auto& d = pattern.digits;
    return ((d[0] * 10 + d[1]) * 10 + d[2]) * 10 + d[3];
}

// The value, as PatternValue gives it, of the number the winning number's
// digits make at the span's positions, or -1. Read for every stored draw at
// every prediction, so it reads the bytes itself.
int WinningValue(std::string_view winningNumber, DigitSpan span)
{
    if (winningNumber.size() < static_cast<std::size_t>(span.End())) {
        return -1;
    }
    NumberPattern number;
    for (int position = span.first; position < span.End(); ++position) {
        const char c = winningNumber[static_cast<std::size_t>(position)];
        if (c < '0' || c > '9') {
            return -1;
        }
        number.digits[static_cast<std::size_t>(position)] = c - '0';
    }
    return PatternValue(number);
}

// The candidates still in play, one byte per number (bytes: a bit vector
// costs a shift and mask per look-up). Candidates are unique numbers, so
// they are marked by value and never listed; the digits a number of the
// span does not use stay 0, so every game's numbers have a value here.
struct CandidateMarks {
    DigitSpan span;
    std::vector<unsigned char> inPlay = std::vector<unsigned char>(10000, 0);
    std::size_t count = 0;

    unsigned char& Mark(int value) { return inPlay[static_cast<std::size_t>(value)]; }
    bool InPlay(const NumberPattern& candidate) const
    {
        return inPlay[static_cast<std::size_t>(PatternValue(candidate))] != 0;
    }
};

CandidateMarks MarkCandidates(const DigitLists& digits, const CandidateScorer& scorer, DigitSpan span)
{
    CandidateMarks marks{span};
    const RunningFlag running{1};
    ForEachCandidate(digits, scorer, running, [&marks](const NumberPattern& candidate, int) {
        marks.Mark(PatternValue(candidate)) = 1;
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
        for (int position = marks.span.first; position < marks.span.End(); ++position) {
            allEqual.digits[static_cast<std::size_t>(position)] = digit;
        }
        marks.Mark(PatternValue(allEqual)) = 0;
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
    const DigitLists digits = DigitsInRankingOrder(ranking, span);
    const CandidateScorer scorer(scores,
                                 input.playType == PlayType::Box ? DigitOrder::Any : DigitOrder::Positional,
                                 input.start.previousWinningNumber, span);
    CandidateMarks marks = MarkCandidates(digits, scorer, span);
    progress(70);
    if (!ThinByPastWinningNumbers(marks, database, running)) {
        return {};
    }
    UnmarkAllEqualForBoxAndSet(marks, input.playType);
    BestCandidates best(static_cast<std::size_t>(input.patternCount));
    const bool finished =
        ForEachCandidate(digits, scorer, running, [&](const NumberPattern& candidate, int score) {
            // Scored whether in play or not: one test of both that rarely
            // passes costs less than a test of the marks that often fails.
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
