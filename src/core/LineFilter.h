#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The conditions a filter set may hold, in the order they are applied and
// reported.
enum class FilterCondition {
    DigitSum,        // the sum of the line's digits lies in a range
    OddDigits,       // how many digits are odd lies in a range
    HighDigits,      // how many digits are 5..9 lies in a range
    EqualNeighbours, // no two neighbouring positions hold the same digit
    Runs,            // no three neighbouring positions rise or fall by one each
    RecentWinners,   // not the winning number of one of the last N draws
    ExcludedNumbers, // none of the numbers the user listed
};

// The condition's name as the window and the command line report it.
SjisText FilterConditionTitle(FilterCondition condition);

// Both ends included.
struct FilterRange {
    int low = 0;
    int high = 0;

    bool Holds(int value) const { return low <= value && value <= high; }
    friend bool operator==(const FilterRange&, const FilterRange&) = default;
};

// The sums and counts the line's digits can give: 0-36 and 0-4 for four
// digits, 0-27 and 0-3 for three.
FilterRange DigitSumLimits(DigitSpan span = {});
FilterRange DigitCountLimits(DigitSpan span = {});
// How many of the most recent draws the recent-winner condition may read.
inline constexpr FilterRange kRecentDrawLimits{1, 99999};

// Which conditions are on and what each keeps; a condition that is not set
// keeps every line.
struct LineFilterSet {
    std::optional<FilterRange> digitSum;
    std::optional<FilterRange> oddDigits;
    std::optional<FilterRange> highDigits;
    bool excludeEqualNeighbours = false;
    bool excludeRuns = false;
    // The number of the most recent draws whose winning numbers are removed.
    std::optional<int> notWonWithin;
    // Removed as they stand, digit for digit; none listed is no condition.
    std::vector<NumberPattern> excludedNumbers;

    bool IsActive(FilterCondition condition) const;
    friend bool operator==(const LineFilterSet&, const LineFilterSet&) = default;
};

// How many lines one condition removed: of all the lines given, and of those
// the conditions before it had left.
struct ConditionRemoval {
    FilterCondition condition;
    std::size_t alone = 0;
    std::size_t inSequence = 0;

    friend bool operator==(const ConditionRemoval&, const ConditionRemoval&) = default;
};

// "数字の合計: 単独で9330口、順に9330口を除外", as the window and the command
// line report one condition.
SjisText RemovalText(const ConditionRemoval& removal);

// The status once the filters are applied: "%d口フィルター適用".
SjisText FilterDoneText(std::size_t keptLines);

struct FilterResult {
    PatternList kept;                       // in the order of the lines given
    std::vector<ConditionRemoval> removals; // the active conditions, in order
};

// Applies the filter set to `lines`, lines of the kind whose digits the
// conditions read. `winningNumbers` is the game's history of
// draws, oldest first, as the results database keeps it; the recent-winner
// condition reads its last entries (a ミニ line their last two digits). A
// winning number that is not as many digit characters as the game has
// matches no line.
FilterResult FilterLines(const PatternList& lines, const LineFilterSet& filters,
                         std::span<const std::string> winningNumbers, LineKind kind);

// Whether three neighbouring positions of the span rise or fall by one each
// (1236, 5987); 9 to 0 is no step.
bool HoldsRun(const NumberPattern& line, DigitSpan span = {});
bool HoldsEqualNeighbours(const NumberPattern& line, DigitSpan span = {});

// The part of a typed list that is no four-digit number: its place in the
// list, from 1, and its text.
struct UnreadableEntry {
    std::size_t place = 0;
    std::string text;

    friend bool operator==(const UnreadableEntry&, const UnreadableEntry&) = default;
};

// "1234,0056": numbers of the span's digits (four, or "123,045" of three)
// separated by ',' or white space, as a user types a list; the first part
// that is anything else is refused. An empty text is an empty list.
std::expected<std::vector<NumberPattern>, UnreadableEntry> ParseNumberList(std::string_view text,
                                                                           DigitSpan span = {});
std::string NumberListText(std::span<const NumberPattern> numbers, DigitSpan span = {});

} // namespace kestrun
