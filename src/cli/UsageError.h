#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace kestrun {

// What was wrong with the arguments, in Japanese as every other message of
// the program: CLI11's own sentences said again with the option and the
// values they name; the messages of this program's checks are Japanese
// already and stay as they are.
std::string UsageErrorText(const CLI::Error& error);

} // namespace kestrun
