#pragma once

#include <filesystem>
#include <optional>

#include "core/DrawNumber.h"

namespace kestrun {

// The public history of every draw that comes with the program.
inline constexpr const char* kBundledHistoryName = "numbers4-history.csv";

// Where the bundled history is for a program in executableFolder: installed,
// share/kestrun beside the program's bin folder; in the build tree, the
// share/kestrun at the tree's top. nullopt when neither holds it.
std::optional<std::filesystem::path> FindBundledHistory(const std::filesystem::path& executableFolder);

// The first and last draw a history file holds; nullopt when it cannot be
// read or holds none.
std::optional<DrawRange> BundledHistoryRange(const std::filesystem::path& file);

} // namespace kestrun
