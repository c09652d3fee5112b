/*
 * Brings a draw history up to date from result files or from month pages, and stamps the time once
 * nothing is left to fetch. The file update loads the stored details, reads the index, then
 * fetches draws in ascending order into the in-memory database and its details, and saves both
 * once after the loop. How a run ended travels in report.endedBy: DrawNotFound with an empty
 * message stands for the normal end, so errors that break off a run must carry another code or a
 * text.
 */
#include "database/ResultsUpdate.h"

#include <algorithm>
#include <thread>

#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/NewestDraw.h"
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

std::string DrawLabel(std::int64_t drawNumber)
{
    return Sjis("第") + std::to_string(drawNumber) + Sjis("回");
}

// The files reach back only some weeks: a history that ends before them
// needs the draws between from a history file.
DownloadError GapBefore(std::int64_t firstMissing, std::int64_t oldestListed)
{
    // With a history up to draw 6400 and files from 6450 on, firstMissing is 6401, and the message
    // asks for an import of 6401 to 6449.
    return {DownloadErrorCode::DrawNotFound,
            SjisMessage{Sjis("履歴は") + DrawLabel(firstMissing - 1) + Sjis("までで、結果ファイルは") +
                        DrawLabel(oldestListed) + Sjis("からしかありません。") + DrawLabel(firstMissing) +
                        Sjis("から") + DrawLabel(oldestListed - 1) +
                        Sjis("までは「インポート...」（または同梱の履歴）で取り込んでください。")}};
}

DownloadError FailedAt(std::int64_t drawNumber, DownloadError error)
{
    // A stop keeps its empty message. For the rest the added text also keeps a DrawNotFound in
    // mid-run from passing EndedNormally.
    if (error.code != DownloadErrorCode::Stopped) {
        error.message.bytes = DrawLabel(drawNumber) + Sjis("の結果を取得できないため、更新を終えました。") +
                              "\n" + error.message.bytes;
    }
    return error;
}

DownloadError IndexFailed(DownloadError error)
{
    const DownloadErrorCode code = error.code;
    // These three codes keep their own message, since the failure does not lie in the list itself.
    if (code != DownloadErrorCode::Stopped && code != DownloadErrorCode::ServerNotSet &&
        code != DownloadErrorCode::BadServer) {
        error.message.bytes = Sjis("結果の一覧を取得できませんでした。") + "\n" + error.message.bytes;
    }
    return error;
}

// The draws and their details both go to disk, the database first.
std::expected<void, DatabaseError> SaveWithDetails(const CNumbersDataBase& database,
                                                   const DrawDetailsStore& details, const std::string& path)
{
    // When the database cannot be written, the details file is not touched.
    if (auto saved = SaveHistory(database, path); !saved) {
        return saved;
    }
    if (auto saved = SaveDrawDetails(database, details, path); !saved) {
        return std::unexpected(DatabaseError{DatabaseErrorCode::WriteFailed, std::move(saved.error())});
    }
    return {};
}

// The first draw not yet published ended it, with nothing left to say.
bool EndedNormally(const AutomaticUpdateReport& report)
{
    // A run that added nothing also passes: report.saved then still holds its initial success.
    return report.saved && report.endedBy.code == DownloadErrorCode::DrawNotFound &&
           report.endedBy.message.bytes.empty();
}

std::expected<void, DatabaseError> StampUpdate(const std::string& path)
{
    // A run that added no draw has saved nothing, so the folder may not exist yet.
    if (auto folder = CreateHistoryFolder(path); !folder) {
        return folder;
    }
    if (auto stamped = WriteUpdateStamp(path, std::chrono::system_clock::now()); !stamped) {
        return std::unexpected(DatabaseError{DatabaseErrorCode::WriteFailed, std::move(stamped.error())});
    }
    return {};
}

} // namespace

AutomaticUpdateReport UpdateFromResultFiles(CNumbersDataBase& database, const std::string& path,
                                            const DownloadOptions& options, const RunningFlag* goingOn)
{
    // Starts out as the normal end. It stands when the loop runs through or has no draw to fetch.
    AutomaticUpdateReport report{{}, {DownloadErrorCode::DrawNotFound, {}}, {}};
    // A companion file that cannot be read is never written over.
    auto details = LoadDrawDetails(path);
    // Loading comes before the first request, so unreadable details end the update with nothing
    // downloaded or changed.
    if (!details) {
        report.endedBy = {DownloadErrorCode::NotResultsFile, std::move(details.error())};
        return report;
    }
    const auto index = DownloadResultIndex(options);
    if (!index) {
        report.endedBy = IndexFailed(index.error());
        return report;
    }
    // The index may come in any order, as the smallest and largest draw number are searched for.
    const auto [oldest, newest] = std::ranges::minmax(*index, {}, &IndexedDraw::drawNumber);
    const std::int64_t newestStored = NewestDrawNumber(database);
    // With 6500 as the newest stored draw the loop starts at 6501; if the index also ends at 6500,
    // it does not run at all.
    const std::int64_t first = database.m_drawNumbers.empty() ? oldest.drawNumber : newestStored + 1;
    for (std::int64_t drawNumber = first; drawNumber <= newest.drawNumber; ++drawNumber) {
        // The pause comes before the first draw too, because the index has just been requested.
        WaitBetweenRequests(options.requestInterval, goingOn, options.running);
        if (IsStopped(goingOn) || IsStopped(options.running)) {
            report.endedBy = {DownloadErrorCode::Stopped, {}};
            break;
        }
        const auto draw = DownloadPublishedDraw(drawNumber, options);
        if (!draw) {
            // The file is requested even when the index no longer lists the draw. Only if it is
            // really missing, and older than the oldest listed, is it reported as a gap to be
            // filled by import.
            const bool gap =
                draw.error().code == DownloadErrorCode::DrawNotFound && drawNumber < oldest.drawNumber;
            report.endedBy =
                gap ? GapBefore(drawNumber, oldest.drawNumber) : FailedAt(drawNumber, draw.error());
            break;
        }
        const std::string drawText = std::to_string(drawNumber);
        DrawResult result = DrawResultOf(*draw);
        // InsertDraw needs the winning number, so it is moved into the report only afterwards.
        database.InsertDraw(drawText, result.winningNumber);
        details->At(drawText) = std::move(result.details);
        report.added.push_back({drawText, std::move(result.winningNumber)});
    }
    // Reached after a break as well, so draws read before a failure are kept.
    if (!report.added.empty()) {
        report.saved = SaveWithDetails(database, *details, path);
    }
    return report;
}

AutomaticUpdateReport UpdateResults(CNumbersDataBase& database, const std::string& path,
                                    const DownloadOptions& options, const RunningFlag* goingOn)
{
    AutomaticUpdateReport report = options.source == ResultSourceKind::Files
                                       ? UpdateFromResultFiles(database, path, options, goingOn)
                                       : RunAutomaticUpdate(
                                             database, path,
                                             [&options](const std::string& drawNumber) {
                                                 return DownloadWinningNumber(drawNumber, options);
                                             },
                                             goingOn);
    // A stamp that cannot be written replaces report.saved, so the caller sees a write error
    // although the draws themselves are already on disk.
    if (EndedNormally(report)) {
        report.saved = StampUpdate(path);
    }
    return report;
}

} // namespace kestrun
