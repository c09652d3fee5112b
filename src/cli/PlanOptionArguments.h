#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <span>
#include <string>

#include "core/ClassExclusion.h"
#include "core/Judging.h"

namespace kestrun {

// Options of the main view that more than one command takes.

// --exclude CLASSES: the number classes to exclude, "all,triple,...".
CLI::Option* AddClassExclusions(CLI::App& command, ClassExclusions& exclusions);

// --prize-straight, --prize-box, --prize-set-straight, --prize-set-box and
// --prize-mini, those of the categories given: the prizes per line as typed
// in the window (Shift-JIS).
void AddPrizeOptions(CLI::App& command, PerCategory<std::optional<std::string>>& prizes,
                     const std::string& description, std::span<const HitKind> categories);

} // namespace kestrun
