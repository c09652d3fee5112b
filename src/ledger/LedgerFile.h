#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "ledger/LedgerRecord.h"

namespace kestrun {

// The player's ledger (購入記録) of both games: an SQLite file of its own,
// written in write-ahead logging, one transaction per change, its schema
// version in "PRAGMA user_version"; a change to a file of an older version
// first brings it to the current one. A missing or empty file is an empty ledger; only
// adding a record creates it. A file that is no ledger, or a damaged one, is
// refused and never written; one a newer program wrote is read only. Every
// read and every change checks the whole file first (SQLite's integrity
// check, the schema, each record within the limits an add checks).

enum class LedgerErrorCode {
    CannotOpen,    // the file or its folder cannot be opened or made
    NotALedger,    // another kind of file, or a damaged ledger
    NewerVersion,  // written by a newer program: read only
    CannotWrite,   // the change could not be saved; the file is as before
    UnknownRecord, // no record has the id given
    RefusedRecord, // the record is beyond what a ledger holds: nothing was written
};
using LedgerError = Error<LedgerErrorCode>;

// "Numbers4Ledger.sqlite" in the folder of the results database: one file
// for both games, beside the ナンバーズ4 database.
std::filesystem::path LedgerPathBeside(const std::filesystem::path& databasePath);

struct LedgerContents {
    std::vector<LedgerRecord> records; // in the order they were added
    // Set when a newer program wrote the file: it is read only, and the
    // message says so.
    std::optional<SjisMessage> readOnlyNotice;
};

std::expected<LedgerContents, LedgerError> ReadLedger(const std::string& path);
// Adds the record (its id is ignored) and gives the id the ledger chose.
std::expected<std::int64_t, LedgerError> AddToLedger(const std::string& path, const LedgerRecord& record);
std::expected<void, LedgerError> DeleteFromLedger(const std::string& path, std::int64_t id);

} // namespace kestrun
