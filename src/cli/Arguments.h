#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "cli/CommandOutput.h"
#include "core/Game.h"
#include "core/PlayType.h"

namespace kestrun {

class SettingsStore;

// A parsed command, ready to run with the settings file.
using CommandRun = std::function<CommandResult(const SettingsStore&)>;

// Once the sub-command has been parsed, `run` is its command.
void RunsWhenChosen(CLI::App& command, CommandRun& run, CommandRun chosen);

// The sub-commands' headings in the help.
inline const std::string kPlanCommands = "プランのコマンド";
inline const std::string kDatabaseCommands = "データベースのコマンド";
inline const std::string kAnalysisCommands = "分析と予想のコマンド";
inline const std::string kActions = "操作";

// A flag; like every option it may be given once.
CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value, const std::string& description);

// The plan file, the first word after the command.
CLI::Option* AddPlanPath(CLI::App& command, std::string& path);

// --seed N: the random generator's seed, 0 to 4294967295; the clock's time
// when not given.
CLI::Option* AddSeed(CLI::App& command, std::optional<std::uint32_t>& seed);
std::uint32_t SeedOf(const std::optional<std::uint32_t>& seed);

// CLI11 2.1 reads integers as strtol with base 0 does, so "010" would be 8
// and "0x10" 16; counts, draw numbers and seeds are decimal, as the window
// reads them. Passes a decimal integer on in a form CLI11 reads as such.
const CLI::Validator& DecimalInteger();

// CLI11's range check, its bounds shown in the help as "1〜99".
CLI::Validator RangeOf(std::int64_t low, std::int64_t high);

// Turns an argument, UTF-8 as the terminal gives it, into the Shift-JIS
// the model keeps; an argument without a Shift-JIS form is refused.
const CLI::Validator& SjisArgument();

// --type straight|box|set, and mini where ナンバーズ3 is played, into a
// PlayType or an optional one.
const std::map<std::string, PlayType>& PlayTypeNames(Game game);

template <class Target>
CLI::Option* AddPlayType(CLI::App& command, Target& playType, const std::string& description,
                         Game game = Game::Numbers4)
{
    return command
        .add_option_function<std::string>(
            "--type", [&playType, game](const std::string& name) { playType = PlayTypeNames(game).at(name); },
            description)
        ->check(CLI::IsMember(PlayTypeNames(game)))
        ->type_name("TYPE");
}

} // namespace kestrun
