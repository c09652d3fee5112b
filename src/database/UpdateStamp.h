#pragma once

#include <chrono>
#include <expected>
#include <string>

#include "core/Error.h"

namespace kestrun {

// When the history was last brought up to date, kept beside the database
// ("Numbers4DB.dat" has "Numbers4DB.updated"), so the window and the command
// line, and every database, tell their own.
std::string UpdateStampPath(const std::string& databasePath);

// "YYYY-MM-DD hh:mm" local time; empty when no update has completed.
std::string ReadUpdateStamp(const std::string& databasePath);
// The stamp as ReadUpdateStamp gives it; an empty one removes the file.
std::expected<void, SjisMessage> WriteUpdateStampText(const std::string& databasePath,
                                                      const std::string& stamp);
// "YYYY-MM-DD hh:mm" of `time`, local, as a stamp holds it.
std::string UpdateStampOf(std::chrono::system_clock::time_point time);

} // namespace kestrun
