/*
 * Defines the options that take one count per position, and the check of how many counts were
 * given. Parsing accepts any number up to the largest game's positions because the game is not
 * known yet; the check has to follow once it is.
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
    return command
        .add_option_function<std::vector<int>>(
            name,
            [take = std::move(take)](const std::vector<int>& values) {
                // Starts at zero, so positions not given count 0: "2,1,0" becomes 2, 1, 0, 0. The
                // take below keeps the copy within the array.
                PositionCounts counts{};
                std::ranges::copy(values | std::views::take(counts.size()), counts.begin());
                take(counts);
            },
            description)
        ->delimiter(',')
        // As many as the game has positions, which is known once parsed.
        ->expected(1, kPositionCount)
        ->transform(DecimalInteger())
        ->type_name("COUNTS");
}

// Giving an option of counts both switches its exclusion on and stores the counts, so the flag is
// set even if all are 0. The callbacks refer to options, which must outlive the parsing.
void AddPredictionOptions(CLI::App& command, PredictionOptions& options)
{
    AddFlag(command, "--exclude-previous", options.excludePrevious, "前回の数字を除きます");
    AddPositionCounts(
        command, "--exclude-frequent",
        [&options](const PositionCounts& counts) {
            options.excludeFrequent = true;
            options.frequentCounts = counts;
        },
        "よく出る数字を位ごとにこの数だけ除きます。千の位から: 2,1,0,0（ナンバーズ3は百の位から: 2,1,0）");
    AddPositionCounts(
        command, "--exclude-rare",
        [&options](const PositionCounts& counts) {
            options.excludeRare = true;
            options.rareCounts = counts;
        },
        "あまり出ない数字を位ごとにこの数だけ除きます。千の位から: 2,1,0,0（ナンバーズ3は百の位から: "
        "2,1,0）");
}

void CheckPositionCountsOfGame(const CLI::App& command, Game game)
{
    const int positions = GameDigits(game).count;
    for (const std::string name : {"--picks", "--exclude-frequent", "--exclude-rare"}) {
        // Not every command has all three options, so a missing one is skipped like one that was
        // not given.
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option == nullptr || option->count() == 0) {
            continue;
        }
        // Counts the values after the split at commas. For ナンバーズ3, "2,1" gives 2 and is too few,
        // "2,1,0,0" gives 4 and is too many.
        const std::size_t given = option->results().size();
        if (given < static_cast<std::size_t>(positions)) {
            throw CLI::ArgumentMismatch::AtLeast(name, positions, given);
        }
        if (given > static_cast<std::size_t>(positions)) {
            throw CLI::ArgumentMismatch::AtMost(name, positions, given);
        }
    }
}

} // namespace kestrun
