/*
 * Runs the built command line program through a shell pipe to collect what it prints, and picks
 * the command names out of a help text by its headings and indentation.
 */
#include "CliHelp.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace kestrun {

std::string HelpOf(const std::string& arguments)
{
    const std::string command = std::string(KESTRUN_CLI_PATH) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, read);
    }
    // pclose waits for the program and returns its status, which must be 0.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return text;
}

std::vector<std::string> ListedCommands(const std::string& help)
{
    std::vector<std::string> names;
    std::istringstream lines(help);
    bool commandGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ') {
            commandGroup = line.ends_with(':') && line != "オプション:" && line != "引数:";
        } else if (commandGroup && line.size() > 2 && line.starts_with("  ") &&
                   std::islower(static_cast<unsigned char>(line[2]))) {
            // From "  show  text" the name runs from column 2 up to the next space.
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return names;
}

} // namespace kestrun
