#pragma once

#include <string>

#include "database/DownloadError.h"

namespace kestrun {

// The transfer library's own words of a failed download go to the error
// stream, for whoever looks for the cause; the player reads the Japanese
// description in the window.
void LogDownloadDetail(const std::string& detail);

// What the player reads of a failed download (Shift-JIS): its message, and
// where the window lets the address be set when none is.
std::string DownloadMessage(const DownloadError& error);

} // namespace kestrun
