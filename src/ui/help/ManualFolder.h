#pragma once

#include <QString>

#include <optional>

namespace kestrun {

// The manual's first page: its contents.
inline constexpr const char* kManualContents = "index.md";

// The folder of the manual that comes with the program: installed,
// share/kestrun/manual beside the program's bin folder; in the build tree,
// the one at the tree's top. nullopt when neither holds it.
std::optional<QString> FindManualFolder();

} // namespace kestrun
