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
    // Sleeping in slices of at most 20 ms lets a cleared flag end the pause soon, however long the
    // interval is.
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

// One game's part of an update from the files.
struct GameUpdate {
    HistoryStore& store;
    UpdateReport& report;
    std::vector<std::int32_t> missing; // ascending
    bool ended = false;                // its save failed: nothing more is written

    bool Wants(std::int32_t draw) const { return !ended && std::ranges::binary_search(missing, draw); }
};

// Every draw some game misses, ascending, each once: a draw's file holds
// both games and is asked for once.
std::vector<std::int32_t> DrawsToFetch(const std::vector<GameUpdate>& games)
{
    std::vector<std::int32_t> draws;
    for (const GameUpdate& game : games) {
        draws.insert(draws.end(), game.missing.begin(), game.missing.end());
    }
    std::ranges::sort(draws);
    const auto [first, last] = std::ranges::unique(draws);
    draws.erase(first, last);
    return draws;
}

void StopAll(std::vector<GameUpdate>& games, const DownloadError& error)
{
    for (GameUpdate& game : games) {
        if (!game.ended) {
            game.report.failure = error;
        }
    }
}

void FailAll(std::vector<GameUpdate>& games, std::int32_t draw, const DownloadError& error)
{
    for (GameUpdate& game : games) {
        if (!game.ended) {
            Fail(game.report, draw, error);
        }
    }
}

// The files reach back some weeks only: each game's missing draws from
// `draw` up to the oldest listed need a history file.
void NoteUnfilled(std::vector<GameUpdate>& games, std::int32_t draw, std::int32_t oldestListed)
{
    for (GameUpdate& game : games) {
        const auto from = std::ranges::lower_bound(game.missing, draw);
        const auto reachable = std::ranges::lower_bound(game.missing, oldestListed);
        if (from != reachable) {
            game.report.unfilled.push_back({*from, *(reachable - 1)});
        }
    }
}

void UpdateFromFiles(std::vector<GameUpdate>& games, const UpdateRequest& request)
{
    const auto index = DownloadResultIndex(request.options);
    if (!index) {
        StopAll(games, index.error());
        return;
    }
    const auto [oldest, newest] = std::ranges::minmax(*index, {}, &IndexedDraw::drawNumber);
    const auto oldestListed = static_cast<std::int32_t>(oldest.drawNumber);
    const auto newestListed = static_cast<std::int32_t>(newest.drawNumber);
    const std::int32_t last = std::min(newestListed, request.upTo.value_or(newestListed));
    for (GameUpdate& game : games) {
        game.report.newestPublished = newestListed;
        game.store.NotePublished(newestListed);
        const auto history = game.store.Snapshot();
        game.report.beyondPublished = history->StoredAfter(newestListed);
        const std::int32_t first = history->Empty() ? oldestListed : history->Oldest();
        game.missing = history->MissingBetween(first, last);
    }
    const std::vector<std::int32_t> draws = DrawsToFetch(games);
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const std::int32_t draw = draws[k];
        WaitBetweenRequests(request.options.requestInterval, request.goingOn, request.options.running);
        if (StopAsked(request)) {
            StopAll(games, DownloadError{DownloadErrorCode::Stopped, {}});
            return;
        }
        if (request.progress) {
            request.progress({draw, draws.size() - k});
        }
        std::vector<Game> wanting;
        for (const GameUpdate& game : games) {
            if (game.Wants(draw)) {
                wanting.push_back(game.store.Game());
            }
        }
        if (wanting.empty()) {
            continue;
        }
        const auto fetched = DownloadPublishedDraw(draw, request.options, wanting);
        if (!fetched && fetched.error().code == DownloadErrorCode::DrawNotFound && draw < oldestListed) {
            NoteUnfilled(games, draw, oldestListed);
            const auto reachable = std::ranges::lower_bound(draws, oldestListed);
            k = static_cast<std::size_t>(reachable - draws.begin()) - 1;
            continue;
        }
        // A file that cannot be trusted adds neither game's draw.
        if (!fetched) {
            FailAll(games, draw, fetched.error());
            return;
        }
        for (GameUpdate& game : games) {
            if (game.Wants(draw)) {
                game.ended = !Store(game.store, draw, DrawResultOf(*fetched, game.store.Game()), game.report);
            }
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

namespace {

bool Completed(const UpdateReport& report, const UpdateRequest& request)
{
    return !report.failure && !report.saveFailure && report.unfilled.empty() && !request.upTo;
}

void Stamp(HistoryStore& store, UpdateReport& report)
{
    const std::string stamp = UpdateStampOf(std::chrono::system_clock::now());
    if (auto stamped = store.Write([&stamp](HistoryState& state) -> std::expected<void, SjisMessage> {
            state.updateStamp = stamp;
            return {};
        });
        !stamped) {
        report.saveFailure = std::move(stamped.error());
    }
}

} // namespace

std::vector<UpdateReport> UpdateHistories(std::span<HistoryStore* const> stores, const UpdateRequest& request)
{
    std::vector<UpdateReport> reports(stores.size());
    std::vector<GameUpdate> fromFiles;
    for (std::size_t k = 0; k < stores.size(); ++k) {
        HistoryStore& store = *stores[k];
        UpdateReport& report = reports[k];
        report.game = store.Game();
        // A history that cannot be written is not worth a request: whatever
        // was fetched could not be kept.
        store.Refresh();
        if (const auto history = store.Snapshot(); history->LoadError()) {
            report.saveFailure = *history->LoadError();
        } else if (!SourceCarries(request.options.source, store.Game())) {
            report.failure = GameNotCarried(store.Game());
        } else if (request.options.source == ResultSourceKind::Files) {
            fromFiles.push_back({store, report, {}});
        } else {
            UpdateFromMonthPages(store, request, report);
        }
    }
    if (!fromFiles.empty()) {
        UpdateFromFiles(fromFiles, request);
    }
    for (std::size_t k = 0; k < stores.size(); ++k) {
        if (Completed(reports[k], request)) {
            Stamp(*stores[k], reports[k]);
        }
    }
    return reports;
}

std::vector<Game> GamesToUpdate(ResultSourceKind source, Game played)
{
    std::vector<Game> games;
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        if (game == played || SourceCarries(source, game)) {
            games.push_back(game);
        }
    }
    return games;
}

UpdateReport UpdateHistory(HistoryStore& store, const UpdateRequest& request)
{
    HistoryStore* const stores[] = {&store};
    return UpdateHistories(stores, request).front();
}

std::expected<DrawResult, DownloadError> FetchDraw(HistoryStore& store, std::int32_t draw,
                                                   const DownloadOptions& storeOptions)
{
    DownloadOptions options = storeOptions;
    options.game = store.Game();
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
