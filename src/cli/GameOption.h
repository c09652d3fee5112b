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
    // Once the arguments are parsed: the plan file's lines, or a new plan's
    // straight lines of the game asked for.
    LineKind resolved = {};

    // What the plan file's lines are, when it holds a plan (a damaged one is
    // known by its game alone, and refused when the command opens it).
    std::optional<LineKind> StoredKind() const;
};

// "--game: PLAN は<stored>のプランです（--game N とは合いません）", UTF-8.
std::string PlanGameMismatch(const std::string& planPath, Game stored, Game requested);

// --game 4|3 into `game`.
CLI::Option* AddGameOption(CLI::App& command, std::optional<Game>& game, const std::string& description);

// The lines' kind of the plan command: the plan file's, or a new plan's
// straight lines of the game asked for; a --game that contradicts the plan's
// own game is a usage error (CLI::ValidationError).
LineKind ResolvedKind(const PlanGame& game);

// --game 4|3 into `game.requested`. Once the command's arguments are
// parsed, the plan file is read once for `game.resolved`; a --game that
// contradicts the plan's own game is a usage error (CLI::ValidationError).
// `parsed` then checks the options that depend on the lines' kind.
void AddPlanGame(CLI::App& command, PlanGame& game, std::function<void(LineKind)> parsed = {});

// A usage error of `option` that names what the game does not sell or hold.
[[noreturn]] void RefuseForGame(const std::string& option, Game game, const std::string& what);
// A usage error of --type when the game does not sell the play type.
void RefuseUnsoldPlayType(Game game, PlayType playType);

} // namespace kestrun
