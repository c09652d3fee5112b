#pragma once

#include <string>
#include <vector>

namespace kestrun {

// What kestrun-cli prints for ARGUMENTS, which must succeed.
std::string HelpOf(const std::string& arguments);

// The commands a help text lists: the lines "  name  description" under the
// headings of its command groups ("プランのコマンド:", "操作:", ...), not
// under those of options and arguments.
std::vector<std::string> ListedCommands(const std::string& help);

} // namespace kestrun
