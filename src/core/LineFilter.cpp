/*
 * Removes purchase lines that meet unwanted conditions and counts what each condition removes.
 * FilterLines first has ActiveConditions turn the settings into a list of predicates, then runs
 * every line through all of them. Lists of numbers become bitsets indexed by the number's value,
 * so testing a line costs one lookup however long the list is. Each condition reads only the
 * digits in the span of the line's kind. ParseNumberList and NumberListText convert the excluded
 * numbers from and to text.
 */
#include "core/LineFilter.h"

#include <algorithm>
#include <bitset>
#include <functional>

#include "core/DecimalText.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// One bit for each value of up to four digits, 0 to 9999; a longer span would need a larger set.
constexpr int kNumberCount = 10000;

// The digits of the span, as the filters read a line.
std::span<const std::int32_t> DigitsAt(const NumberPattern& line, DigitSpan span)
{
    // The span points into the line's own array, so the line must outlive it.
    return std::span(line.digits)
        .subspan(static_cast<std::size_t>(span.first), static_cast<std::size_t>(span.count));
}

// The value (0..9999 for four digits) of a line whose digits are all 0..9.
std::optional<int> ValueOf(const NumberPattern& line, DigitSpan span)
{
    int value = 0;
    for (const std::int32_t digit : DigitsAt(line, span)) {
        // A single digit outside 0..9 leaves the line without a value, so it can match no number
        // in a set.
        if (digit < 0 || digit >= kDigitCount) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

// Takes a text of exactly `length` digits: with length 4, "0427" gives 427, while "427" and "04a7"
// give nullopt.
std::optional<int> ValueOfText(std::string_view text, std::size_t length)
{
    if (text.size() != length || !std::ranges::all_of(text, IsAsciiDigit)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

using NumberSet = std::bitset<kNumberCount>;

bool IsIn(const NumberSet& numbers, const NumberPattern& line, DigitSpan span)
{
    const auto value = ValueOf(line, span);
    return value && numbers.test(static_cast<std::size_t>(*value));
}

// The winning numbers of the last draws as lines of the kind read them: a
// ミニ line by the winning number's last two digits.
NumberSet RecentWinnersOf(std::span<const std::string> winningNumbers, int drawCount, Game game,
                          DigitSpan span)
{
    // A negative drawCount counts as 0, and more draws than are known means all of them; last()
    // requires a count no larger than the span.
    const std::size_t recent =
        std::min(winningNumbers.size(), static_cast<std::size_t>(std::max(drawCount, 0)));
    const auto length = static_cast<std::size_t>(GameDigits(game).count);
    NumberSet numbers;
    // Takes the end of the list, so the winning numbers must come oldest first.
    for (const std::string& text : winningNumbers.last(recent)) {
        // The text is checked at the game's full length, before the span is cut out. One that
        // fails is skipped but still uses up one of the recent draws.
        if (!ValueOfText(text, length)) {
            continue;
        }
        const std::string_view digits = std::string_view(text).substr(static_cast<std::size_t>(span.first),
                                                                      static_cast<std::size_t>(span.count));
        // The whole text has passed the digit check and the piece is given its own length, so the
        // optional holds a value. For ミニ, "123" is cut to "23" and sets bit 23.
        numbers.set(static_cast<std::size_t>(*ValueOfText(digits, digits.size())));
    }
    return numbers;
}

NumberSet NumbersOf(std::span<const NumberPattern> listed, DigitSpan span)
{
    NumberSet numbers;
    for (const NumberPattern& number : listed) {
        if (const auto value = ValueOf(number, span)) {
            numbers.set(static_cast<std::size_t>(*value));
        }
    }
    return numbers;
}

int DigitSum(const NumberPattern& line, DigitSpan span)
{
    int sum = 0;
    for (const std::int32_t digit : DigitsAt(line, span)) {
        sum += digit;
    }
    return sum;
}

int CountDigits(const NumberPattern& line, DigitSpan span, bool (*counts)(std::int32_t))
{
    // The digits are compared as they stand, without the 0..9 check that ValueOf makes.
    return static_cast<int>(std::ranges::count_if(DigitsAt(line, span), counts));
}

bool IsOdd(std::int32_t digit)
{
    return digit % 2 != 0;
}

bool IsHigh(std::int32_t digit)
{
    return digit >= 5;
}

// One active condition: true for a line it removes.
struct ActiveCondition {
    FilterCondition condition;
    std::function<bool(const NumberPattern&)> removes;
};

// The order of the add calls is the order in which FilterLines applies the conditions, so moving
// one changes the inSequence counts. The predicates capture by value because they are run after
// this function has returned.
std::vector<ActiveCondition> ActiveConditions(const LineFilterSet& filters,
                                              std::span<const std::string> winningNumbers, LineKind kind)
{
    const DigitSpan span = kind.Digits();
    std::vector<ActiveCondition> active;
    const auto add = [&](FilterCondition condition, std::function<bool(const NumberPattern&)> removes) {
        if (filters.IsActive(condition)) {
            active.push_back({condition, std::move(removes)});
        }
    };
    // The fallback limits only give the lambdas something to capture: when a range is not set, add
    // drops the condition.
    const FilterRange sum = filters.digitSum.value_or(DigitSumLimits(span));
    const FilterRange odd = filters.oddDigits.value_or(DigitCountLimits(span));
    const FilterRange high = filters.highDigits.value_or(DigitCountLimits(span));
    add(FilterCondition::DigitSum,
        [sum, span](const NumberPattern& line) { return !sum.Holds(DigitSum(line, span)); });
    add(FilterCondition::OddDigits,
        [odd, span](const NumberPattern& line) { return !odd.Holds(CountDigits(line, span, IsOdd)); });
    add(FilterCondition::HighDigits,
        [high, span](const NumberPattern& line) { return !high.Holds(CountDigits(line, span, IsHigh)); });
    add(FilterCondition::EqualNeighbours,
        [span](const NumberPattern& line) { return HoldsEqualNeighbours(line, span); });
    add(FilterCondition::Runs, [span](const NumberPattern& line) { return HoldsRun(line, span); });
    // This test cannot be left to add, because the captured set is built, and notWonWithin
    // dereferenced, before add is called.
    if (filters.notWonWithin) {
        add(FilterCondition::RecentWinners,
            [winners = RecentWinnersOf(winningNumbers, *filters.notWonWithin, kind.game, span),
             span](const NumberPattern& line) { return IsIn(winners, line, span); });
    }
    add(FilterCondition::ExcludedNumbers,
        [listed = NumbersOf(filters.excludedNumbers, span), span](const NumberPattern& line) {
            return IsIn(listed, line, span);
        });
    return active;
}

bool IsSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

SjisText FilterConditionTitle(FilterCondition condition)
{
    switch (condition) {
    case FilterCondition::DigitSum:
        return {Sjis("数字の合計")};
    case FilterCondition::OddDigits:
        return {Sjis("奇数の個数")};
    case FilterCondition::HighDigits:
        return {Sjis("5以上の数字の個数")};
    case FilterCondition::EqualNeighbours:
        return {Sjis("隣り合う同じ数字")};
    case FilterCondition::Runs:
        return {Sjis("連番")};
    case FilterCondition::RecentWinners:
        return {Sjis("最近の当選数字")};
    case FilterCondition::ExcludedNumbers:
        return {Sjis("除外する数字")};
    }
    return {};
}

SjisText RemovalText(const ConditionRemoval& removal)
{
    // %d reads an int, so the counts are cast down from their own type. The temporary strings
    // behind c_str() live until the end of the full expression, past the call to Format.
    return {Format(Sjis("%s: 単独で%d口、順に%d口を除外").c_str(),
                   FilterConditionTitle(removal.condition).bytes.c_str(), static_cast<int>(removal.alone),
                   static_cast<int>(removal.inSequence))};
}

SjisText FilterDoneText(std::size_t keptLines)
{
    return {Format(Sjis("%d口フィルター適用").c_str(), static_cast<int>(keptLines))};
}

// Tells whether a condition is set, not whether it can remove a line: a notWonWithin of 0 is
// active but has an empty set of winners.
bool LineFilterSet::IsActive(FilterCondition condition) const
{
    switch (condition) {
    case FilterCondition::DigitSum:
        return digitSum.has_value();
    case FilterCondition::OddDigits:
        return oddDigits.has_value();
    case FilterCondition::HighDigits:
        return highDigits.has_value();
    case FilterCondition::EqualNeighbours:
        return excludeEqualNeighbours;
    case FilterCondition::Runs:
        return excludeRuns;
    case FilterCondition::RecentWinners:
        return notWonWithin.has_value();
    case FilterCondition::ExcludedNumbers:
        return !excludedNumbers.empty();
    }
    return false;
}

FilterResult FilterLines(const PatternList& lines, const LineFilterSet& filters,
                         std::span<const std::string> winningNumbers, LineKind kind)
{
    const std::vector<ActiveCondition> active = ActiveConditions(filters, winningNumbers, kind);
    FilterResult result;
    for (const ActiveCondition& condition : active) {
        // One entry per active condition in the same order, so index k below means the same
        // condition in both lists.
        result.removals.push_back({condition.condition});
    }
    result.kept.Reserve(lines.Size());
    for (const NumberPattern& line : lines) {
        bool removed = false;
        // The loop goes on after a line is removed, because `alone` counts what each condition
        // would remove by itself. If the first and third conditions both match a line, both gain
        // one in alone, but only the first gains one in inSequence. The inSequence counts
        // therefore add up to the number of lines removed.
        for (std::size_t k = 0; k < active.size(); ++k) {
            if (!active[k].removes(line)) {
                continue;
            }
            ++result.removals[k].alone;
            // Only the first condition that removes a line removes it in sequence.
            if (!removed) {
                ++result.removals[k].inSequence;
                removed = true;
            }
        }
        if (!removed) {
            result.kept.Append(line);
        }
    }
    return result;
}

FilterRange DigitSumLimits(DigitSpan span)
{
    // The highest digit at every position: 36 for four digits, 18 for the two of ミニ.
    return {0, (kDigitCount - 1) * span.count};
}

FilterRange DigitCountLimits(DigitSpan span)
{
    return {0, span.count};
}

bool HoldsRun(const NumberPattern& line, DigitSpan span)
{
    const auto d = DigitsAt(line, span);
    // Written as i + 2 < size, since size - 2 would wrap around for a shorter span. The two digits
    // of ミニ never enter the loop and so never hold a run.
    for (std::size_t i = 0; i + 2 < d.size(); ++i) {
        const std::int32_t step = d[i + 1] - d[i];
        // Two equal steps of 1 or -1 make a run of three: 1210 holds one through 2, 1, 0. Steps do
        // not wrap from 9 to 0, so 8, 9, 0 is none.
        if ((step == 1 || step == -1) && d[i + 2] - d[i + 1] == step) {
            return true;
        }
    }
    return false;
}

bool HoldsEqualNeighbours(const NumberPattern& line, DigitSpan span)
{
    const auto d = DigitsAt(line, span);
    // Only digits side by side count: 1223 is found, 1212 is not.
    return std::ranges::adjacent_find(d) != d.end();
}

// Reads numbers divided by any mix of separators and stops at the first entry that is not exactly
// span.count digits. Repeated separators are skipped, duplicates are kept, and a text without
// entries gives an empty list.
std::expected<std::vector<NumberPattern>, UnreadableEntry> ParseNumberList(std::string_view text,
                                                                           DigitSpan span)
{
    std::vector<NumberPattern> numbers;
    std::size_t start = 0;
    while (start < text.size()) {
        if (IsSeparator(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        const std::string_view part = text.substr(start, end - start);
        const auto value = ValueOfText(part, static_cast<std::size_t>(span.count));
        if (!value) {
            // Every entry before this one was appended, so size() + 1 is its position counted from
            // 1: in "0123,45" read with four digits, "45" is entry 2.
            return std::unexpected(UnreadableEntry{numbers.size() + 1, std::string(part)});
        }
        numbers.push_back(PatternFromValue(*value, span));
        // The part holds at least one character, so start moves on and the loop ends.
        start = end;
    }
    return numbers;
}

std::string NumberListText(std::span<const NumberPattern> numbers, DigitSpan span)
{
    std::string text;
    for (const NumberPattern& number : numbers) {
        // The comma goes before every number but the first, so none trails; ParseNumberList takes
        // it as a separator.
        if (!text.empty()) {
            text += ',';
        }
        text += NumberText(number, span);
    }
    return text;
}

} // namespace kestrun
