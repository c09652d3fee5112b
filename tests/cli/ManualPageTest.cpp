#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CliHelp.h"
#include "core/file/FileAccess.h"

namespace kestrun {
namespace {

// The words of each paragraph tag of the manual page (the line after .TP),
// without the font changes and with "\-" read as '-'.
std::vector<std::set<std::string>> TagWords(const std::string& page)
{
    std::vector<std::set<std::string>> tags;
    std::istringstream lines(page);
    bool tagNext = false;
    for (std::string line; std::getline(lines, line);) {
        if (tagNext) {
            line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), " ");
            line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
            line = std::regex_replace(line, std::regex(R"([^A-Za-z0-9.|-])"), " ");
            std::istringstream words(line);
            tags.emplace_back(std::istream_iterator<std::string>(words),
                              std::istream_iterator<std::string>());
        }
        tagNext = line == ".TP";
    }
    return tags;
}

// Every command of kestrun-cli, and every command of its command groups,
// heads a paragraph of its manual page, so a new command cannot go
// unmentioned there.
TEST(CliManualPageTest, EveryCommandHeadsAParagraph)
{
    const auto page = ReadWholeFile(KESTRUN_CLI_MANUAL_PAGE);
    ASSERT_TRUE(page) << KESTRUN_CLI_MANUAL_PAGE;
    const auto tags = TagWords(*page);
    const std::vector<std::string> commands = ListedCommands(HelpOf("--help"));
    ASSERT_GE(commands.size(), 10u) << "the help lists too few commands to be read right";
    for (const std::string& command : commands) {
        std::vector<std::vector<std::string>> paths;
        const std::vector<std::string> members = ListedCommands(HelpOf(command + " --help"));
        for (const std::string& member : members) {
            paths.push_back({command, member});
        }
        if (members.empty()) {
            paths.push_back({command});
        }
        for (const auto& path : paths) {
            const bool described = std::ranges::any_of(tags, [&path](const std::set<std::string>& words) {
                return std::ranges::all_of(
                    path, [&words](const std::string& word) { return words.contains(word); });
            });
            EXPECT_TRUE(described) << "kestrun-cli " << path.front()
                                   << (path.size() > 1 ? " " + path.back() : "");
        }
    }
}

} // namespace
} // namespace kestrun
