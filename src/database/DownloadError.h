#pragma once

#include "core/Error.h"

namespace kestrun {

enum class DownloadErrorCode {
    ServerNotSet,     // no results server in the settings
    BadServer,        // the setting is not an http:// or https:// address
    ConnectionFailed, // no response: the name, the connection or the request failed
    ReadFailed,       // the response began but its body could not be read whole
    StatusRefused,    // a status 301, 302, 303 or 401 ended the month scan
    PageCutShort,     // the draw's row was found, but the page ended before its results
    DrawNotFound,     // no page searched holds the draw, or the server has no file of it
    AccessDenied,     // the server refused the file (403)
    BadStatus,        // the server answered a file with a status other than 200, 403 or 404
    NotResultsFile,   // what the server gave for a results file is none
    Stopped,          // the window stopped the transfer: it is closing
    GameNotCarried,   // the chosen source does not carry the game's results
};

// Why a download failed. The job shows nothing itself: the message is the
// description the window shows, and it is empty for the failures the job
// reports silently (StatusRefused, Stopped, and DrawNotFound from the month
// pages), where only the caller's own failure text is shown.
using DownloadError = Error<DownloadErrorCode>;

} // namespace kestrun
