/*
 * Registers the filter conditions on a command and turns their text into fields of a
 * LineFilterSet. Ranges go through AddRange, which stores the checked result of RangeArgument
 * through a pointer to member; the number list goes through AddExcludedNumbers, which asks for the
 * lines' kind only when the option is read. Text that either of them refuses ends in a
 * CLI::ValidationError that starts with the option's name. The callbacks hold the filter set by
 * reference, so it must outlive parsing.
 */
#include "cli/FilterOptionArguments.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"

namespace kestrun {

namespace {

// Takes the whole text as one decimal int or gives nothing: from_chars accepts no blank or plus
// sign in front and reports overflow as an error, and stop != end refuses leftovers such as the
// "x" of "12x".
std::optional<int> DecimalOf(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "A-B", or "A" for A-A, inside the condition's limits.
FilterRange RangeArgument(const std::string& option, const std::string& text, FilterRange limits)
{
    const std::size_t dash = text.find('-');
    // Without a dash, substr(0, npos) is the whole text and high copies low, so "7" becomes 7 to
    // 7. A dash in front leaves the low half empty, which DecimalOf refuses, so "-5" is an error.
    const auto low = DecimalOf(std::string_view(text).substr(0, dash));
    const auto high = dash == std::string::npos ? low : DecimalOf(std::string_view(text).substr(dash + 1));
    if (!low || !high || *low > *high || !limits.Holds(*low) || !limits.Holds(*high)) {
        throw CLI::ValidationError(option + ": A-B（A ≦ B）か A を、" + std::to_string(limits.low) + "〜" +
                                   std::to_string(limits.high) + " の範囲で指定してください（" + text + "）");
    }
    return {*low, *high};
}

using RangeCondition = std::optional<FilterRange> LineFilterSet::*;

void AddRange(CLI::App& command, const std::string& option, LineFilterSet& filters, RangeCondition condition,
              FilterRange limits, const std::string& description)
{
    command
        .add_option_function<std::string>(
            option,
            [option, &filters, condition, limits](const std::string& text) {
                filters.*condition = RangeArgument(option, text, limits);
            },
            description)
        ->type_name("A-B");
}

std::vector<NumberPattern> NumbersArgument(const std::string& option, const std::string& text,
                                           DigitSpan digits)
{
    const auto numbers = ParseNumberList(text, digits);
    // An empty list is refused like a malformed one, so giving the option always names at least
    // one number.
    if (!numbers || numbers->empty()) {
        const std::string example = digits.count == 4 ? "1234,0056" : digits.count == 3 ? "123,056" : "23,05";
        throw CLI::ValidationError(option + ": " + std::to_string(digits.count) +
                                   "桁の数字を','で区切って指定してください: " + option + " " + example);
    }
    return *numbers;
}

void AddExcludedNumbers(CLI::App& command, LineFilterSet& filters, const std::string& names,
                        std::function<LineKind()> kindOf)
{
    // "--exclude,--exclude-numbers" gives "--exclude" for the messages; a single name has no comma
    // and is kept whole.
    const std::string option = names.substr(0, names.find(','));
    command
        .add_option_function<std::string>(
            names,
            [option, &filters, kindOf = std::move(kindOf)](const std::string& text) {
                // Asked here and not at registration, because the digits each number needs can
                // depend on arguments that are not parsed until then.
                const LineKind kind = kindOf ? kindOf() : LineKind{};
                filters.excludedNumbers = NumbersArgument(option, text, kind.Digits());
            },
            "除く数字、','で区切って（ナンバーズ3は3桁、ミニは2桁）")
        ->type_name("DDDD,...");
}

} // namespace

void AddFilterOptions(CLI::App& command, LineFilterSet& filters, const std::string& excludedNumbersNames,
                      std::function<LineKind()> kindOf)
{
    AddRange(command, "--sum", filters, &LineFilterSet::digitSum, DigitSumLimits(),
             "数字の合計、0-36（ナンバーズ3は0-27）");
    AddRange(command, "--odd", filters, &LineFilterSet::oddDigits, DigitCountLimits(),
             "奇数の個数、0-4（ナンバーズ3は0-3）");
    AddRange(command, "--high", filters, &LineFilterSet::highDigits, DigitCountLimits(),
             "5〜9の数字の個数、0-4（ナンバーズ3は0-3）");
    AddFlag(command, "--no-equal-neighbours", filters.excludeEqualNeighbours,
            "隣り合う位に同じ数字がある買い目を除きます");
    AddFlag(command, "--no-runs", filters.excludeRuns,
            "隣り合う3つの位が1ずつ上がるか下がる買い目を除きます（123、987）");
    command.add_option("--not-won-within", filters.notWonWithin, "データベースの最近N回の当選数字を除きます")
        ->transform(DecimalInteger())
        ->check(RangeOf(kRecentDrawLimits.low, kRecentDrawLimits.high))
        ->type_name("N");
    AddExcludedNumbers(command, filters, excludedNumbersNames, std::move(kindOf));
}

} // namespace kestrun
