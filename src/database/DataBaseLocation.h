#pragma once

#include <filesystem>

#include "core/Game.h"

namespace kestrun {

// Where the results database lives, the one rule every window and the
// command line follow: Numbers4DB.dat in the start-up directory when one is
// there, so existing files keep working; otherwise in the user's data
// folder, $XDG_DATA_HOME/kestrun, or ~/.local/share/kestrun when that
// variable is unset, empty or not absolute. The folder may not exist yet:
// SaveHistory creates it when the file is first written. Numbers3DB.dat
// lies beside it: in the start-up directory when either file is there.
std::filesystem::path DataBasePath(const std::filesystem::path& startDirectory, Game game = Game::Numbers4);

// The same rule with the two environment variables given (nullptr when
// unset). Without a usable home either, the start-up directory is used.
std::filesystem::path DataBasePath(const std::filesystem::path& startDirectory, const char* xdgDataHome,
                                   const char* home, Game game = Game::Numbers4);

} // namespace kestrun
