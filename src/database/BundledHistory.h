#pragma once

#include <filesystem>
#include <optional>

namespace kestrun {

// The public history of every draw that comes with the program.
inline constexpr const char* kBundledHistoryName = "numbers4-history.csv";

// Where the bundled history is for a program in executableFolder: installed,
// share/kestrun beside the program's bin folder; in the build tree, the
// share/kestrun at the tree's top. nullopt when neither holds it.
std::optional<std::filesystem::path> FindBundledHistory(const std::filesystem::path& executableFolder);

} // namespace kestrun
