#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "settings/SettingsStore.h"
#include "app/cli/CliArguments.h"
#include "app/cli/CliCommands.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

bool AsksForHelp(std::span<const std::string_view> arguments)
{
    return arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h");
}

} // namespace

// kestrun-cli: the window's plan and database commands for scripts. Messages
// go to standard error; the exit status is 0 on success, 1 when the program
// refused or failed, 2 on bad arguments.
int main(int argc, char* argv[])
{
    const std::span<char*> words(argv, static_cast<std::size_t>(argc));
    const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
    if (AsksForHelp(arguments)) {
        std::cout << kestrun::kUsageText;
        return kExitSuccess;
    }
    auto command = kestrun::ParseArguments(arguments);
    if (!command) {
        std::cerr << "kestrun-cli: " << command.error().reason << "\n" << kestrun::kUsageText;
        return kExitUsage;
    }
    const kestrun::SettingsStore settings(kestrun::SettingsStore::DefaultFilePath());
    kestrun::UseConfiguredServer(*command, settings.ReadResultsServer());
    const kestrun::CommandResult result = kestrun::RunCommand(*command, settings);
    if (!result) {
        std::cerr << result.error() << "\n";
        return kExitFailure;
    }
    std::cout << *result;
    return kExitSuccess;
}
