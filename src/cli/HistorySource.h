#pragma once

#include <CLI/CLI.hpp>
#include <expected>
#include <optional>
#include <string>

#include "cli/CommandFiles.h"
#include "core/Game.h"

namespace kestrun {

// The results database a command reads or writes: --game says whose draws
// it holds (ナンバーズ4 unless given), and --db (or --file) names it; without
// it, that game's database where the windows keep it.
struct HistorySource {
    std::optional<Game> requested;
    std::string path;

    Game GameOf() const { return requested.value_or(Game::Numbers4); }
    std::string Path() const { return path.empty() ? DefaultDatabasePath(GameOf()) : path; }
};

// `option` FILE and --game 4|3.
void AddHistorySource(CLI::App& command, HistorySource& source, const std::string& option,
                      const std::string& description);

std::expected<CNumbersDataBase, std::string> LoadDatabaseFile(const HistorySource& source);
std::expected<HistoryWithDetails, std::string> LoadHistoryWithDetails(const HistorySource& source);

} // namespace kestrun
