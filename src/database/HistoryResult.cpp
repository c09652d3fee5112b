#include "database/HistoryResult.h"

#include "database/ResultsUpdate.h"
#include "database/StoredResult.h"

namespace kestrun {

ResultForJudging ResultThroughHistory(HistoryStore& store, std::int32_t draw, const DownloadOptions& options)
{
    if (auto stored = StoredResult(*store.Snapshot(), draw)) {
        return {std::move(*stored), {}, true};
    }
    // The files name the newest draw, so the update fills every gap up to
    // it; the month pages are searched page by page, for this draw alone.
    if (options.source == ResultSourceKind::Files && !store.Snapshot()->Holds(draw)) {
        UpdateRequest request;
        request.options = options;
        request.upTo = draw;
        (void)UpdateHistory(store, request);
        if (auto stored = StoredResult(*store.Snapshot(), draw)) {
            return {std::move(*stored), {}, false};
        }
    }
    // The prizes start empty: a failed download must not show an earlier
    // draw's prizes and compute winnings from them.
    auto fetched = FetchDraw(store, draw, options);
    if (!fetched) {
        return {DrawResult{}, std::unexpected(std::move(fetched.error())), false};
    }
    // The player's judging does not depend on keeping it succeeding.
    (void)store.Write(AddFetchedDraw(draw, *fetched));
    return {std::move(*fetched), {}, false};
}

} // namespace kestrun
