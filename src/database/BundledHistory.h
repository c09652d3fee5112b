#pragma once

#include <filesystem>
#include <optional>

#include "core/DrawNumber.h"
#include "core/Game.h"

namespace kestrun {

// The public history of every draw of a game that comes with the program.
constexpr const char* BundledHistoryName(Game game)
{
    return game == Game::Numbers3 ? "numbers3-history.csv" : "numbers4-history.csv";
}

// Where the game's bundled history is for a program in executableFolder:
// installed, share/kestrun beside the program's bin folder; in the build
// tree, the share/kestrun at the tree's top. nullopt when neither holds it.
std::optional<std::filesystem::path> FindBundledHistory(const std::filesystem::path& executableFolder,
                                                        Game game);

// The first and last draw a history file of the game holds; nullopt when it
// cannot be read or holds none.
std::optional<DrawRange> BundledHistoryRange(const std::filesystem::path& file, Game game);

} // namespace kestrun
