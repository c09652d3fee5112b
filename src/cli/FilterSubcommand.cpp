#include "cli/FilterSubcommand.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CommandFiles.h"
#include "core/LineFilter.h"
#include "document/PlanCommands.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

struct FilterArguments {
    std::string planPath;
    LineFilterSet filters;
    std::string databasePath = DefaultDatabasePath();
};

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
    const auto low = DecimalOf(std::string_view(text).substr(0, dash));
    const auto high = dash == std::string::npos ? low : DecimalOf(std::string_view(text).substr(dash + 1));
    if (!low || !high || *low > *high || !limits.Holds(*low) || !limits.Holds(*high)) {
        throw CLI::ValidationError(option + " takes A-B or A with " + std::to_string(limits.low) +
                                   " <= A <= B <= " + std::to_string(limits.high) + ", not " + text);
    }
    return {*low, *high};
}

using RangeCondition = std::optional<FilterRange> LineFilterSet::*;

void AddRange(CLI::App& command, const std::string& option, const std::shared_ptr<FilterArguments>& arguments,
              RangeCondition condition, FilterRange limits, const std::string& description)
{
    command
        .add_option_function<std::string>(
            option,
            [option, arguments, condition, limits](const std::string& text) {
                arguments->filters.*condition = RangeArgument(option, text, limits);
            },
            description)
        ->type_name("A-B");
}

std::vector<NumberPattern> NumbersArgument(const std::string& text)
{
    const auto numbers = ParseNumberList(text);
    if (!numbers || numbers->empty()) {
        throw CLI::ValidationError(
            "--exclude takes four-digit numbers separated by ',': --exclude 1234,0056");
    }
    return *numbers;
}

CommandResult FilterLinesIn(CKestrunDoc& doc, const FilterArguments& arguments)
{
    CNumbersDataBase history;
    if (arguments.filters.notWonWithin) {
        auto loaded = LoadDatabaseFile(arguments.databasePath);
        if (!loaded) {
            return std::unexpected(loaded.error());
        }
        history = std::move(*loaded);
    }
    const auto filtered = FilterPlanLines(doc, arguments.filters, history.m_winningNumbers);
    if (!filtered) {
        return Failure(filtered.error().message.bytes);
    }
    std::string report;
    for (const ConditionRemoval& removal : filtered->removals) {
        report += *Status(RemovalText(removal));
    }
    return report + *Status(FilterDoneText(doc.m_lines.Size()));
}

} // namespace

void AddFilterSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<FilterArguments>();
    LineFilterSet& filters = arguments->filters;
    CLI::App& command = *app.add_subcommand("filter", "keep the lines that pass every condition given, as "
                                                      "the filter window's 適用 does")
                             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    AddRange(command, "--sum", arguments, &LineFilterSet::digitSum, kDigitSumLimits,
             "the sum of the four digits, 0-36");
    AddRange(command, "--odd", arguments, &LineFilterSet::oddDigits, kDigitCountLimits,
             "how many digits are odd, 0-4");
    AddRange(command, "--high", arguments, &LineFilterSet::highDigits, kDigitCountLimits,
             "how many digits are 5-9, 0-4");
    AddFlag(command, "--no-equal-neighbours", filters.excludeEqualNeighbours,
            "remove lines with the same digit at two neighbouring positions");
    AddFlag(command, "--no-runs", filters.excludeRuns,
            "remove lines with three neighbouring digits rising or falling by one (123, 987)");
    command
        .add_option("--not-won-within", filters.notWonWithin,
                    "remove the winning numbers of the last N draws of the database")
        ->transform(DecimalInteger())
        ->check(CLI::Range(kRecentDrawLimits.low, kRecentDrawLimits.high))
        ->type_name("N");
    command.add_option("--db", arguments->databasePath, "the results database for --not-won-within")
        ->capture_default_str();
    command
        .add_option_function<std::string>(
            "--exclude",
            [arguments](const std::string& text) {
                arguments->filters.excludedNumbers = NumbersArgument(text);
            },
            "numbers to remove, separated by ','")
        ->type_name("DDDD,...");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return FilterLinesIn(doc, *arguments); });
    });
}

} // namespace kestrun
