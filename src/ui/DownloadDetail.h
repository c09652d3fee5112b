#pragma once

#include <string>

namespace kestrun {

// The transfer library's own words of a failed download go to the error
// stream, for whoever looks for the cause; the player reads the Japanese
// description in the window.
void LogDownloadDetail(const std::string& detail);

} // namespace kestrun
