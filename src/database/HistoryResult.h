#pragma once

#include <cstdint>
#include <expected>

#include "database/DownloadError.h"
#include "database/HistoryStore.h"
#include "database/ResultDownload.h"

namespace kestrun {

// A draw's result for judging, and how it was had.
struct ResultForJudging {
    DrawResult result;
    std::expected<void, DownloadError> outcome;
    bool fromHistory = false; // stored with all its prizes: nothing was fetched
};

// The result judging uses, always through the history, so that the
// history, the plan and the ledger agree on it: a draw stored with all four
// prizes is taken as stored; one not stored is brought in by the update up
// to it (from the files; the month pages fetch it alone); one still without its prizes is fetched alone and
// kept with the history. Runs on a job's thread.
ResultForJudging ResultThroughHistory(HistoryStore& store, std::int32_t draw, const DownloadOptions& options);

} // namespace kestrun
