#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/JobControl.h"
#include "database/DownloadError.h"
#include "database/HttpPageFetch.h"

namespace kestrun {

// Whether an import source is an address rather than a file: it starts
// with http:// or https://.
bool IsHistoryAddress(std::string_view source);

// A whole history is some hundred KiB per ten thousand draws: more room and
// time than a month page needs, still bounded.
inline constexpr HttpLimits kHistoryLimits{std::chrono::milliseconds(10'000),
                                           std::chrono::milliseconds(120'000), 64 * 1024 * 1024};

// Fetches a history file from an http:// or https:// address through the
// download library's client; a status other than 200 fails, with the status
// as the detail.
std::expected<std::string, DownloadError> FetchHistory(const std::string& address,
                                                       const HttpLimits& limits = kHistoryLimits,
                                                       const RunningFlag* running = nullptr);

enum class HistorySourceErrorCode {
    FileUnreadable, // the file cannot be opened or read
    FetchFailed,    // the address gave no history
};

// The message is never empty; a failed transfer adds the transfer library's
// own words as the detail.
using HistorySourceError = Error<HistorySourceErrorCode>;

// The bytes of a history file, or of the history an address serves.
std::expected<std::string, HistorySourceError> ReadHistorySource(const std::string& source,
                                                                 const RunningFlag* running = nullptr);

} // namespace kestrun
