#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

#include "core/Game.h"

namespace kestrun {

// The game a plan command works in. A plan file that holds a plan decides
// it; otherwise --game does, and ナンバーズ4 when --game is not given.
struct PlanGame {
    const std::string& planPath;
    std::optional<Game> requested = std::nullopt;

    // What the plan file's lines are, when it holds a plan (a damaged one is
    // known by its game alone, and refused when the command opens it).
    std::optional<LineKind> StoredKind() const;
    // Once the arguments are parsed: a --game that contradicts the plan's
    // own game is a usage error (CLI::ValidationError).
    Game Resolved() const;
};

// --game 4|3 into `game.requested`. Once the command's arguments are
// parsed, the game is resolved (refusing a contradiction) and handed to
// `parsed`, which checks the options that depend on it.
void AddPlanGame(CLI::App& command, PlanGame& game, std::function<void(Game)> parsed = {});

// A usage error of `option` that names what the game does not sell or hold.
[[noreturn]] void RefuseForGame(const std::string& option, Game game, const std::string& what);

} // namespace kestrun
