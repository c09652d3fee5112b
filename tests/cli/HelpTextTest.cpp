#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliHelp.h"
#include "core/text/DisplayWidth.h"

namespace kestrun {
namespace {

bool HasJapanese(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The rows of a help's lists ("  --db FILE  結果データベース"), each with the
// lines its description wraps onto, which start in the description column.
std::vector<std::string> HelpRows(const std::string& help)
{
    std::vector<std::string> rows;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("  ") && line.size() > 2 && line[2] != ' ') {
            rows.push_back(line);
        } else if (!rows.empty() && line.starts_with("      ")) {
            rows.back() += "\n" + line;
        }
    }
    return rows;
}

// Every help page: the overview, each command's and each member's of a
// command group.
std::vector<std::string> EveryHelpPath()
{
    std::vector<std::string> paths{""};
    for (const std::string& command : ListedCommands(HelpOf("--help"))) {
        paths.push_back(command);
        for (const std::string& member : ListedCommands(HelpOf(command + " --help"))) {
            paths.push_back(command + " " + member);
        }
    }
    return paths;
}

// CLI11's own words, which the program's help says in Japanese.
constexpr std::string_view kEnglishLabels[] = {
    "Usage",         "usage:",   "OPTIONS",  "COMMAND\n",    "Options:",
    "Positionals:",  "REQUIRED", "Excludes", "Option Group", "Print this help message",
    "[Exactly 1 of", "TEXT:",    "INT in [", "UINT",         " INT ",
};

// The help is Japanese like the rest of the program: the usage line, the
// headings and marks, and the description of every command, option and
// argument; only the names and the words to type stay as they are.
TEST(CliHelpTest, EveryPageIsJapanese)
{
    const std::vector<std::string> paths = EveryHelpPath();
    ASSERT_GE(paths.size(), 20u) << "too few help pages were found to be read right";
    for (const std::string& path : paths) {
        SCOPED_TRACE("kestrun-cli " + path + " --help");
        const std::string help = HelpOf(path + " --help");
        const std::string usage = "使い方: kestrun-cli" + (path.empty() ? "" : " " + path);
        EXPECT_NE(help.find(usage), std::string::npos) << help;
        if (!path.empty()) {
            EXPECT_TRUE(HasJapanese(help.substr(0, help.find('\n')))) << "the command's description";
        }
        for (const std::string_view label : kEnglishLabels) {
            EXPECT_EQ(help.find(label), std::string::npos) << label;
        }
        const std::vector<std::string> rows = HelpRows(help);
        EXPECT_FALSE(rows.empty());
        for (const std::string& row : rows) {
            EXPECT_TRUE(HasJapanese(row)) << row;
        }
    }
}

// The descriptions stand in one column, however wide the words before them
// are on a terminal (必須 takes four places in six bytes), and wrap before
// a line grows wider than 100 places.
TEST(CliHelpTest, DescriptionsKeepTheirColumnAndWrap)
{
    const std::string help = HelpOf("ledger add --help");
    EXPECT_NE(help.find("\n  PLAN.krn 必須                   プラン\n"), std::string::npos) << help;
    const std::string backTest = HelpOf("backtest --help");
    EXPECT_NE(backTest.find("\n  --first DRAW                    検証する最初の回。"), std::string::npos)
        << backTest;
    for (const std::string& path : EveryHelpPath()) {
        std::istringstream lines(HelpOf(path + " --help"));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(std::string(34, ' '))) {
                EXPECT_LE(DisplayWidth(line), 100u) << "kestrun-cli " << path << " --help: " << line;
            }
        }
    }
}

} // namespace
} // namespace kestrun
