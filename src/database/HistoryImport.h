#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/text/TypedText.h"
#include "database/DrawDetails.h"
#include "database/HistoryStore.h"
#include "database/HistoryTable.h"
#include "database/NumbersDataBase.h"
#include "database/ResultPage.h"

namespace kestrun {

// A draw of the file whose stored winning number differs; never overwritten.
struct ImportConflict {
    std::size_t line = 0;
    std::string drawNumber;
    std::string stored;
    std::string inFile;
};

struct ImportReport {
    std::size_t added = 0;
    std::size_t alreadyPresent = 0;
    std::vector<ImportConflict> conflicts;
    std::vector<UnreadableRow> unreadable;
    // Dates or prizes the store did not know were taken from the file.
    bool detailsAdded = false;
};

// Merges the rows into the history: new draws inserted in order, a draw
// stored with the same winning number counted as already present (the
// details it lacks are taken from the row), one with another winning number
// listed as a conflict. Within the file the first row of a draw counts.
ImportReport MergeHistory(CNumbersDataBase& database, DrawDetailsStore& details, const HistoryTable& table);

// The companion file of a database, where the dates and prizes of its draws
// are kept: "Numbers4DB.dat" has "Numbers4DB.details.csv" beside it.
std::string DrawDetailsPath(const std::string& databasePath);

// Reads the companion file, which holds `game`'s categories; a missing one
// is a store without details.
std::expected<DrawDetailsStore, SjisMessage> LoadDrawDetails(const std::string& databasePath,
                                                             Game game = Game::Numbers4);

// Writes the companion file of the database at databasePath: the details
// of the draws `database` holds.
std::expected<void, SjisMessage> SaveDrawDetails(const CNumbersDataBase& database,
                                                 const DrawDetailsStore& details,
                                                 const std::string& databasePath);

// The details a download read: the results files' as they are, the month
// pages' prize texts read as numbers.
DrawDetails DetailsOfResult(const DrawResult& result);

// The history as a history file: every draw with the details known, in the
// database's order.
Utf8Text ExportHistoryText(const CNumbersDataBase& database, const DrawDetailsStore& details);

// Imports a history file's bytes of the store's game into the history: read, merged and, when
// something was added, saved. Nothing is written when the bytes cannot be
// read as a history or hold no readable row.
std::expected<ImportReport, SjisMessage> ImportHistory(HistoryStore& store, std::string_view bytes);

// Writes the history with its details to exportPath.
std::expected<void, SjisMessage> ExportHistory(const HistorySnapshot& history, const std::string& exportPath);

// The report as the window and the command line show it: the four counts,
// then each conflict and each unreadable row with its line.
SjisText ImportSummaryText(const ImportReport& report);

} // namespace kestrun
