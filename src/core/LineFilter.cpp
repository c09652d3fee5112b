#include "core/LineFilter.h"

#include <algorithm>
#include <bitset>
#include <functional>

#include "core/DecimalText.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr int kNumberCount = 10000;

// The value 0..9999 of a line whose digits are all 0..9.
std::optional<int> ValueOf(const NumberPattern& line)
{
    int value = 0;
    for (const std::int32_t digit : line.digits) {
        if (digit < 0 || digit >= kDigitCount) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int> ValueOfText(std::string_view text)
{
    if (text.size() != kPositionCount || !std::ranges::all_of(text, IsAsciiDigit)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

using NumberSet = std::bitset<kNumberCount>;

bool IsIn(const NumberSet& numbers, const NumberPattern& line)
{
    const auto value = ValueOf(line);
    return value && numbers.test(static_cast<std::size_t>(*value));
}

NumberSet RecentWinnersOf(std::span<const std::string> winningNumbers, int drawCount)
{
    const std::size_t recent =
        std::min(winningNumbers.size(), static_cast<std::size_t>(std::max(drawCount, 0)));
    NumberSet numbers;
    for (const std::string& text : winningNumbers.last(recent)) {
        if (const auto value = ValueOfText(text)) {
            numbers.set(static_cast<std::size_t>(*value));
        }
    }
    return numbers;
}

NumberSet NumbersOf(std::span<const NumberPattern> listed)
{
    NumberSet numbers;
    for (const NumberPattern& number : listed) {
        if (const auto value = ValueOf(number)) {
            numbers.set(static_cast<std::size_t>(*value));
        }
    }
    return numbers;
}

int DigitSum(const NumberPattern& line)
{
    int sum = 0;
    for (const std::int32_t digit : line.digits) {
        sum += digit;
    }
    return sum;
}

int CountDigits(const NumberPattern& line, bool (*counts)(std::int32_t))
{
    return static_cast<int>(std::ranges::count_if(line.digits, counts));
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

std::vector<ActiveCondition> ActiveConditions(const LineFilterSet& filters,
                                              std::span<const std::string> winningNumbers)
{
    std::vector<ActiveCondition> active;
    const auto add = [&](FilterCondition condition, std::function<bool(const NumberPattern&)> removes) {
        if (filters.IsActive(condition)) {
            active.push_back({condition, std::move(removes)});
        }
    };
    const FilterRange sum = filters.digitSum.value_or(kDigitSumLimits);
    const FilterRange odd = filters.oddDigits.value_or(kDigitCountLimits);
    const FilterRange high = filters.highDigits.value_or(kDigitCountLimits);
    add(FilterCondition::DigitSum, [sum](const NumberPattern& line) { return !sum.Holds(DigitSum(line)); });
    add(FilterCondition::OddDigits,
        [odd](const NumberPattern& line) { return !odd.Holds(CountDigits(line, IsOdd)); });
    add(FilterCondition::HighDigits,
        [high](const NumberPattern& line) { return !high.Holds(CountDigits(line, IsHigh)); });
    add(FilterCondition::EqualNeighbours, HoldsEqualNeighbours);
    add(FilterCondition::Runs, HoldsRun);
    if (filters.notWonWithin) {
        add(FilterCondition::RecentWinners,
            [winners = RecentWinnersOf(winningNumbers, *filters.notWonWithin)](const NumberPattern& line) {
                return IsIn(winners, line);
            });
    }
    add(FilterCondition::ExcludedNumbers, [listed = NumbersOf(filters.excludedNumbers)](
                                              const NumberPattern& line) { return IsIn(listed, line); });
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
    return {Format(Sjis("%s: 単独で%d口、順に%d口を除外").c_str(),
                   FilterConditionTitle(removal.condition).bytes.c_str(), static_cast<int>(removal.alone),
                   static_cast<int>(removal.inSequence))};
}

SjisText FilterDoneText(std::size_t keptLines)
{
    return {Format(Sjis("%d口フィルター適用").c_str(), static_cast<int>(keptLines))};
}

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
                         std::span<const std::string> winningNumbers)
{
    const std::vector<ActiveCondition> active = ActiveConditions(filters, winningNumbers);
    FilterResult result;
    for (const ActiveCondition& condition : active) {
        result.removals.push_back({condition.condition});
    }
    result.kept.Reserve(lines.Size());
    for (const NumberPattern& line : lines) {
        bool removed = false;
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

bool HoldsRun(const NumberPattern& line)
{
    const auto& d = line.digits;
    for (std::size_t i = 0; i + 2 < d.size(); ++i) {
        const std::int32_t step = d[i + 1] - d[i];
        if ((step == 1 || step == -1) && d[i + 2] - d[i + 1] == step) {
            return true;
        }
    }
    return false;
}

bool HoldsEqualNeighbours(const NumberPattern& line)
{
    return std::ranges::adjacent_find(line.digits) != line.digits.end();
}

std::expected<std::vector<NumberPattern>, UnreadableEntry> ParseNumberList(std::string_view text)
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
        const auto value = ValueOfText(part);
        if (!value) {
            return std::unexpected(UnreadableEntry{numbers.size() + 1, std::string(part)});
        }
        numbers.push_back(PatternFromValue(*value));
        start = end;
    }
    return numbers;
}

std::string NumberListText(std::span<const NumberPattern> numbers)
{
    std::string text;
    for (const NumberPattern& number : numbers) {
        if (!text.empty()) {
            text += ',';
        }
        text += NumberText(number);
    }
    return text;
}

} // namespace kestrun
