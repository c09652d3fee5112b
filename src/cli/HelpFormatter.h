#pragma once

#include <CLI/CLI.hpp>
#include <memory>

namespace kestrun {

// The help in Japanese, as the program's other texts are: CLI11's headings
// and marks in Japanese, the descriptions in their column however wide the
// option's words are on a terminal, and a group of options of which so many
// must be given headed by its description and that count.
std::shared_ptr<CLI::Formatter> JapaneseHelpFormatter();

} // namespace kestrun
