#pragma once

#include <filesystem>
#include <optional>

namespace kestrun {

// The folder of the running program (from /proc/self/exe); nothing when the
// system does not tell it.
std::optional<std::filesystem::path> ProgramFolder();
// The same, or the current folder when the system does not tell it: for
// data files the program comes with.
std::filesystem::path ExecutableFolder();

// A file the program comes with, at `relativePath` from the top of its
// tree: installed, the prefix above bin/; in the build tree, the tree's top
// above src/app/ and src/cli/. nullopt when neither holds it.
std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& executableFolder,
                                                     const std::filesystem::path& relativePath);

} // namespace kestrun
