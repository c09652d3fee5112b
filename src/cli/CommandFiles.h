#pragma once

#include <expected>
#include <functional>
#include <string>

#include "cli/CommandOutput.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"
#include "document/KestrunDoc.h"
#include "document/PrintSettings.h"

namespace kestrun {

// The plan and database files as the commands open and save them. The
// errors are the messages for standard error.

// A plan that is not there: an error, or a new plan as File New starts it.
enum class MissingPlan { Fails, StartsNew };

// A new plan is one of `newGame`.
std::expected<CKestrunDoc, std::string> LoadPlan(const std::string& path, const PrintSettingsSource& settings,
                                                 MissingPlan missing, Game newGame = Game::Numbers4);

std::expected<void, std::string> SavePlan(CKestrunDoc& doc, const std::string& path);

// One command's change to the plan: what to print, or the message that stops
// the command before anything is saved.
using PlanChange = std::function<CommandResult(CKestrunDoc&)>;

// Loads the plan, changes it and saves it when the change succeeded; a
// failed change leaves the file as it was.
CommandResult ChangePlan(const std::string& path, const PrintSettingsSource& settings, MissingPlan missing,
                         const PlanChange& change, Game newGame = Game::Numbers4);

// The results database of `game` the commands use without --db / --file:
// the one the program's windows use when started from the current directory.
std::string DefaultDatabasePath(Game game = Game::Numbers4);

// The history as its store reads it. A database file that is missing or
// without bytes is an empty history, as every first use finds it; a damaged
// file fails. The draws are those of `game`.
std::expected<CNumbersDataBase, std::string> LoadDatabaseFile(const std::string& path,
                                                              Game game = Game::Numbers4);

// The history with the dates and prizes stored beside it, for the commands
// that judge against it.
struct HistoryWithDetails {
    CNumbersDataBase database;
    DrawDetailsStore details;
};
std::expected<HistoryWithDetails, std::string> LoadHistoryWithDetails(const std::string& path,
                                                                      Game game = Game::Numbers4);

} // namespace kestrun
