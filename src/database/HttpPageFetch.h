#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "core/JobControl.h"
#include "database/DownloadError.h"

namespace kestrun {

// Bounds that keep a slow or hostile server from hanging a job or filling
// the memory.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000}; // the whole request, connecting included
    std::size_t maxBodyBytes = 4 * 1024 * 1024;     // a month page is some ten KiB
};

// Whether an address starts with http:// or https://, in any case: the only
// schemes a download may use.
bool IsWebAddress(std::string_view address);

// A response as far as it came: its status, and its body or why the body
// could not be read whole (cut off, too large, too slow).
struct FetchedPage {
    int status = 0;
    std::expected<std::string, DownloadError> body;
};

// One GET of an http:// or https:// URL on a session of its own, with the
// given agent name and the system's proxy settings (the proxy variables of
// the environment). Redirects are not followed: a 3xx comes back as it is.
// Fails with ConnectionFailed when no response arrived. When `running` is
// given, the transfer checks it while it waits and ends with Stopped soon
// after it reads 0, long before any time limit.
std::expected<FetchedPage, DownloadError> FetchPage(const std::string& url, std::string_view agentName,
                                                    const HttpLimits& limits,
                                                    const RunningFlag* running = nullptr);

// The failure of a transfer that ended with libcurl's result `curlCode` (a
// CURLcode): a Japanese description by failure class (no connection, name
// not found, timed out, TLS, cut off), libcurl's own words `said` as the
// detail.
DownloadError DescribeTransferFailure(DownloadErrorCode code, int curlCode, std::string_view said);

} // namespace kestrun
