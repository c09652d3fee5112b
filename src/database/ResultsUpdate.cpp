#include "database/ResultsUpdate.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/text/Sjis.h"
#include "database/DrawChecks.h"
#include "database/HistoryImport.h"
#include "database/ResultFilesDownload.h"
#include "database/UpdateStamp.h"

namespace kestrun {

namespace {

// The pause between two requests, cut short by either flag.
void WaitBetweenRequests(std::chrono::milliseconds interval, const RunningFlag* goingOn,
                         const RunningFlag* running)
{
    constexpr std::chrono::milliseconds kSlice{20};
    const auto end = std::chrono::steady_clock::now() + interval;
    while (!IsStopped(goingOn) && !IsStopped(running)) {
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds::zero()) {
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kSlice));
    }
}

bool StopAsked(const UpdateRequest& request)
{
    return IsStopped(request.goingOn) || IsStopped(request.options.running);
}

// Writes the draw; false when the save failed, which ends the update.
bool Store(HistoryStore& store, std::int32_t draw, DrawResult result, UpdateReport& report)
{
    if (auto written = store.Write(AddFetchedDraw(draw, std::move(result))); !written) {
        report.saveFailure = std::move(written.error());
        return false;
    }
    report.added.push_back(draw);
    return true;
}

void Fail(UpdateReport& report, std::int32_t draw, DownloadError error)
{
    report.failedDraw = draw;
    report.failure = std::move(error);
}

void UpdateFromFiles(HistoryStore& store, const UpdateRequest& request, UpdateReport& report)
{
    const auto index = DownloadResultIndex(request.options);
    if (!index) {
        report.failure = index.error();
        return;
    }
    const auto [oldest, newest] = std::ranges::minmax(*index, {}, &IndexedDraw::drawNumber);
    const auto oldestListed = static_cast<std::int32_t>(oldest.drawNumber);
    const auto newestListed = static_cast<std::int32_t>(newest.drawNumber);
    report.newestPublished = newestListed;
    store.NotePublished(newestListed);
    const auto history = store.Snapshot();
    report.beyondPublished = history->StoredAfter(newestListed);
    const std::int32_t first = history->Empty() ? oldestListed : history->Oldest();
    const std::int32_t last = std::min(newestListed, request.upTo.value_or(newestListed));
    const std::vector<std::int32_t> missing = history->MissingBetween(first, last);
    for (std::size_t k = 0; k < missing.size(); ++k) {
        const std::int32_t draw = missing[k];
        WaitBetweenRequests(request.options.requestInterval, request.goingOn, request.options.running);
        if (StopAsked(request)) {
            report.failure = DownloadError{DownloadErrorCode::Stopped, {}};
            return;
        }
        if (request.progress) {
            request.progress({draw, missing.size() - k});
        }
        auto fetched = DownloadPublishedDraw(draw, request.options);
        if (!fetched && fetched.error().code == DownloadErrorCode::DrawNotFound && draw < oldestListed) {
            // The files reach back some weeks only: the rest of this gap
            // needs a history file, and the update goes on after it.
            const auto reachable = std::ranges::lower_bound(missing, oldestListed);
            report.unfilled.push_back({draw, *(reachable - 1)});
            k = static_cast<std::size_t>(reachable - missing.begin()) - 1;
            continue;
        }
        if (!fetched) {
            Fail(report, draw, std::move(fetched.error()));
            return;
        }
        if (!Store(store, draw, DrawResultOf(*fetched), report)) {
            return;
        }
    }
}

// Draw after draw from the first one missing after 1030, until the first
// not yet published (a failure without a message).
void UpdateFromMonthPages(HistoryStore& store, const UpdateRequest& request, UpdateReport& report)
{
    const auto history = store.Snapshot();
    for (std::int32_t draw = history->FirstMissingFrom(kFirstUpdateDraw);;
         draw = history->FirstMissingFrom(draw + 1)) {
        if (request.upTo && draw > *request.upTo) {
            return;
        }
        if (StopAsked(request)) {
            report.failure = DownloadError{DownloadErrorCode::Stopped, {}};
            return;
        }
        if (request.progress) {
            request.progress({draw, 0});
        }
        DrawResult result;
        const auto fetched =
            DownloadResult(std::to_string(draw), ResultVariant::WinningNumber, request.options, result);
        if (!fetched) {
            if (!fetched.error().message.bytes.empty()) {
                Fail(report, draw, fetched.error());
            }
            report.newestPublished = draw - 1;
            return;
        }
        if (!Store(store, draw, std::move(result), report)) {
            return;
        }
    }
}

} // namespace

HistoryStore::Edit AddFetchedDraw(std::int32_t draw, DrawResult result)
{
    return [draw, result = std::move(result)](HistoryState& state) -> std::expected<void, SjisMessage> {
        const std::string text = std::to_string(draw);
        const auto stored = FindSameDraw(state.database.m_drawNumbers, text);
        if (!stored) {
            state.database.InsertDraw(text, result.winningNumber);
            state.details.At(text) = DetailsOfResult(result);
            return {};
        }
        if (state.database.m_winningNumbers[*stored] == result.winningNumber) {
            DrawDetails downloaded = DetailsOfResult(result);
            DrawDetails& known = state.details.At(state.database.m_drawNumbers[*stored]);
            downloaded.FillMissingFrom(known);
            known = std::move(downloaded);
        }
        return {};
    };
}

UpdateReport UpdateHistory(HistoryStore& store, const UpdateRequest& request)
{
    UpdateReport report;
    // A history that cannot be written is not worth a request: whatever
    // was fetched could not be kept.
    store.Refresh();
    if (const auto history = store.Snapshot(); history->LoadError()) {
        report.saveFailure = *history->LoadError();
        return report;
    }
    if (request.options.source == ResultSourceKind::Files) {
        UpdateFromFiles(store, request, report);
    } else {
        UpdateFromMonthPages(store, request, report);
    }
    const bool complete = !report.failure && !report.saveFailure && report.unfilled.empty() && !request.upTo;
    if (complete) {
        const std::string stamp = UpdateStampOf(std::chrono::system_clock::now());
        if (auto stamped = store.Write([&stamp](HistoryState& state) -> std::expected<void, SjisMessage> {
                state.updateStamp = stamp;
                return {};
            });
            !stamped) {
            report.saveFailure = std::move(stamped.error());
        }
    }
    return report;
}

std::expected<DrawResult, DownloadError> FetchDraw(HistoryStore& store, std::int32_t draw,
                                                   const DownloadOptions& options)
{
    DrawResult result;
    auto fetched = DownloadResult(std::to_string(draw), ResultVariant::Full, options, result);
    if (fetched) {
        return result;
    }
    if (fetched.error().code != DownloadErrorCode::DrawNotFound ||
        options.source != ResultSourceKind::Files) {
        return std::unexpected(std::move(fetched.error()));
    }
    const auto index = DownloadResultIndex(options);
    if (!index || index->empty()) {
        return std::unexpected(std::move(fetched.error()));
    }
    const auto newest =
        static_cast<std::int32_t>(std::ranges::max(*index, {}, &IndexedDraw::drawNumber).drawNumber);
    store.NotePublished(newest);
    if (draw <= newest) {
        return std::unexpected(std::move(fetched.error()));
    }
    return std::unexpected(DownloadError{
        DownloadErrorCode::DrawNotFound,
        SjisMessage{Sjis("第") + std::to_string(draw) + Sjis("回の結果はまだ公開されていません。")}});
}

} // namespace kestrun
