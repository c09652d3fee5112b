#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/DrawNumber.h"
#include "core/Error.h"
#include "core/JobControl.h"
#include "database/DownloadError.h"
#include "database/HistoryStore.h"
#include "database/ResultDownload.h"

namespace kestrun {

// The draw an update from the month pages starts from on an empty history.
inline constexpr std::int32_t kFirstUpdateDraw = 1030;

// The draw being fetched and how many are left with it.
struct UpdateProgress {
    std::int32_t draw = 0;
    std::size_t remaining = 0;

    friend bool operator==(const UpdateProgress&, const UpdateProgress&) = default;
};

struct UpdateRequest {
    DownloadOptions options;
    // 0 ends the update before its next request ("中止", closing).
    const RunningFlag* goingOn = nullptr;
    // No draw after this one is fetched: judging one draw needs no more.
    std::optional<std::int32_t> upTo;
    // Told before each request, on the thread that runs the update.
    std::function<void(const UpdateProgress&)> progress;
};

struct UpdateReport {
    Game game = Game::Numbers4;      // whose history
    std::vector<std::int32_t> added; // in the order fetched
    // Missing draws the source has no files of: a history file must fill them.
    std::vector<DrawRange> unfilled;
    // Stored draws after the newest published one: to check by hand.
    std::vector<std::int32_t> beyondPublished;
    std::optional<std::int32_t> newestPublished;
    // What ended the update before it was done (Stopped when stopped).
    std::optional<DownloadError> failure;
    std::optional<std::int32_t> failedDraw;
    std::optional<SjisMessage> saveFailure;

    bool Stopped() const { return failure && failure->code == DownloadErrorCode::Stopped; }
    bool Failed() const { return saveFailure.has_value() || (failure && !Stopped()); }
};

// "自動更新" through the history's store. From the operator's files: reads
// the index for the newest published draw, then the file of every draw
// missing between the first stored (with none, the oldest listed) and it,
// oldest first, gaps included, one request at a time with
// options.requestInterval between requests; a missing draw before the
// files' reach is noted as unfilled and the update goes on with the draws
// the files hold. From the month pages: draw after draw from the first
// missing one after 1030 until the first not yet published. Each draw read
// is written at once with its date, prizes, winners and sales, so nothing
// stored is replaced and what was added stays however the update ends. One
// that ran to the newest published draw stamps the history.
UpdateReport UpdateHistory(HistoryStore& store, const UpdateRequest& request);

// The same for several games' histories at once, a report for each store in
// its order. From the files, each draw's file is read once and gives every
// game that misses the draw its result; a file that cannot be read, or lacks
// the section of a game that needs it, adds no game's draw and ends the
// update. A game the source does not carry (ナンバーズ3 on the month pages)
// fails with the reason and asks nothing.
std::vector<UpdateReport> UpdateHistories(std::span<HistoryStore* const> stores,
                                          const UpdateRequest& request);

// The games an update brings up to date: each game the source carries, and
// `played` too, whose report then says why the source has none of it.
std::vector<Game> GamesToUpdate(ResultSourceKind source, Game played);

// A draw as a download read it, as an edit of the history: added in order
// with its details when not stored; stored with the same winning number, it
// takes what was read over what was kept; stored with another, it is left
// as it is.
HistoryStore::Edit AddFetchedDraw(std::int32_t draw, DrawResult result);

// One draw's whole result of the store's game from the chosen source (its prizes, and from the
// files its date, winners and sales), for DL and judging. A draw the files
// do not hold that lies after the newest the index lists reads
// "第N回の結果はまだ公開されていません。".
std::expected<DrawResult, DownloadError> FetchDraw(HistoryStore& store, std::int32_t draw,
                                                   const DownloadOptions& options);

} // namespace kestrun
