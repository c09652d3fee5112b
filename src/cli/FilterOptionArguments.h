#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "core/LineFilter.h"

namespace kestrun {

// The filter conditions as every command that filters lines takes them:
// --sum A-B, --odd A-B, --high A-B, --no-equal-neighbours, --no-runs,
// --not-won-within N and the numbers to remove, DDDD,..., under
// `excludedNumbersNames` (CLI11's comma-separated option names: the first
// names the option in messages). "--exclude" is the number classes' option
// where a command creates patterns, so not every command can use it here.
// The numbers to remove are numbers of the lines `kindOf` names when they are
// read (ナンバーズ4's lines when it is not given).
void AddFilterOptions(CLI::App& command, LineFilterSet& filters, const std::string& excludedNumbersNames,
                      std::function<LineKind()> kindOf = {});

} // namespace kestrun
