#pragma once

#include <expected>
#include <string>

#include "database/NumbersDataBase.h"

namespace kestrun {

// Reads the history of draws for a window. A missing or 0-byte file is an
// empty history, not a failure: that is every user's first start, and no
// file is created by reading.
std::expected<void, DatabaseError> LoadHistory(CNumbersDataBase& database, const std::string& path);

// Writes the history, first creating the folder it goes into (the user's
// data folder does not exist before the first save).
std::expected<void, DatabaseError> SaveHistory(const CNumbersDataBase& database, const std::string& path);

} // namespace kestrun
