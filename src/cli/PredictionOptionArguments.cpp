/*
 * Turns comma-separated counts into one number per position and records in the caller's
 * PredictionOptions, which must outlive the parse, which exclusions were asked for.
 */
#include "cli/PredictionOptionArguments.h"

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

#include "cli/Arguments.h"

namespace kestrun {

CLI::Option* AddPositionCounts(CLI::App& command, const std::string& name,
                               std::function<void(const PositionCounts&)> take,
                               const std::string& description)
{
    // CLI11 splits at the commas first and then transforms and counts the single values, so
    // "2,1,0,0" arrives as four integers.
    return command
        .add_option_function<std::vector<int>>(
            name,
            [take = std::move(take)](const std::vector<int>& values) {
                // Starts at zero, and take() bounds the copy, so it cannot run past the array
                // however many values arrive.
                PositionCounts counts{};
                std::ranges::copy(values | std::views::take(counts.size()), counts.begin());
                take(counts);
            },
            description)
        ->delimiter(',')
        ->expected(kPositionCount)
        ->transform(DecimalInteger())
        ->type_name("COUNT");
}

void AddPredictionOptions(CLI::App& command, PredictionOptions& options)
{
    AddFlag(command, "--exclude-previous", options.excludePrevious, "exclude the previous draw's digits");
    AddPositionCounts(
        command, "--exclude-frequent",
        [&options](const PositionCounts& counts) {
            // The callback runs only when the option is given, so "0,0,0,0" still switches the
            // exclusion on, with counts of zero.
            options.excludeFrequent = true;
            options.frequentCounts = counts;
        },
        "exclude the most frequent digits, so many per position, thousands first: 2,1,0,0");
    AddPositionCounts(
        command, "--exclude-rare",
        [&options](const PositionCounts& counts) {
            options.excludeRare = true;
            options.rareCounts = counts;
        },
        "exclude the least frequent digits, so many per position, thousands first: 2,1,0,0");
}

} // namespace kestrun
