#include <iostream>

#include "cli/CommandLine.h"
#include "cli/UsageError.h"
#include "settings/SettingsStore.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

} // namespace

// kestrun-cli: the window's plan and database commands for scripts. Messages
// go to standard error; the exit status is 0 on success, 1 when the program
// refused or failed, 2 on bad arguments, with the usage of the command they
// were meant for.
int main(int argc, char* argv[])
{
    kestrun::CommandRun run;
    const auto commandLine = kestrun::BuildCommandLine(run);
    try {
        commandLine->parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << commandLine->help();
        return kExitSuccess;
    } catch (const CLI::ParseError& error) {
        // The help of the innermost command the arguments reached.
        std::cerr << "kestrun-cli: " << kestrun::UsageErrorText(error) << "\n" << commandLine->help();
        return kExitUsage;
    }
    const kestrun::SettingsStore settings(kestrun::SettingsStore::DefaultFilePath());
    const kestrun::CommandResult result = run(settings);
    if (!result) {
        std::cerr << result.error() << "\n";
        return kExitFailure;
    }
    std::cout << *result;
    return kExitSuccess;
}
