/*
 * Fetches one draw's result from the source the options choose. DownloadResult first refuses a
 * game the source does not carry, then hands over to the results files or to the month-page
 * search, which requests pages from the newest month back until the scan finds the draw or
 * something ends the search. Errors travel up unchanged as DownloadError, and the text read lands
 * in the caller's DrawResult.
 */
#include "database/ResultDownload.h"

#include <ctime>

#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "database/ResultFilesDownload.h"

namespace kestrun {

namespace {

// Makes 1989 year 1. The count simply runs on in later years, so 2026 gives 38.
constexpr int kHeiseiYearZero = 1988;

// Moved permanently or temporarily, see other, unauthorised: the server
// will not give the pages, so asking for older months is pointless.
bool EndsTheScan(int status)
{
    // FetchPage does not follow redirects, so these 3xx statuses do arrive here. A 404 is not
    // among them: its body is scanned, and the search can go on to an older month.
    return status == 301 || status == 302 || status == 303 || status == 401;
}

} // namespace

std::expected<std::string, DownloadError> ServerBaseAddress(std::string_view server)
{
    if (server.empty()) {
        return Fail(DownloadErrorCode::ServerNotSet, Sjis("抽選結果サーバーが設定されていません。"));
    }
    if (!IsWebAddress(server)) {
        return Fail(DownloadErrorCode::BadServer, Sjis("抽選結果サーバーのアドレスが正しくありません。"));
    }
    // A user may type the "/" the page path starts with.
    while (server.ends_with('/')) {
        server.remove_suffix(1);
    }
    return std::string(server);
}

std::expected<void, DownloadError> CheckSourceAddress(const DownloadOptions& options)
{
    const auto base = options.source == ResultSourceKind::Files ? FilesBaseAddress(options.filesAddress)
                                                                : ServerBaseAddress(options.server);
    if (!base) {
        return std::unexpected(base.error());
    }
    return {};
}

LocalMonth CurrentLocalMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1};
}

std::vector<std::string> MonthPagePaths(LocalMonth today)
{
    std::vector<std::string> paths;
    int year = today.year - kHeiseiYearZero;
    int month = today.month;
    // Counted rather than walked to a stop year, so even a month outside
    // 1..12 from a broken clock gives a bounded list.
    for (int page = 0; page < today.month + 12; ++page) {
        // For March 2004 the loop runs 15 times, from h1603 down to h1601, then from h1512 down to
        // h1501.
        paths.push_back(Format("/numbers/num4-h%d%02d.html", year, month));
        if (--month == 0) {
            --year;
            month = 12;
        }
    }
    return paths;
}

namespace {

std::expected<void, DownloadError> DownloadFromMonthPages(std::string_view drawNumber, ResultVariant variant,
                                                          const DownloadOptions& options, DrawResult& result)
{
    const auto base = ServerBaseAddress(options.server);
    if (!base) {
        return std::unexpected(base.error());
    }
    // The clock is read once, before the first request, so a month that changes during the search
    // does not alter the list.
    for (const std::string& path : MonthPagePaths(options.clock())) {
        // Catches a stop that came between two transfers, before another connection is opened.
        if (IsStopped(options.running)) {
            return std::unexpected(DownloadError{DownloadErrorCode::Stopped, {}});
        }
        const auto fetched = FetchPage(*base + path, kResultAgentName, options.limits, options.running);
        if (!fetched) {
            return std::unexpected(fetched.error());
        }
        // Tested before the body, so a refusal is reported as such even when its body could not be
        // read.
        if (EndsTheScan(fetched->status)) {
            return Fail(DownloadErrorCode::StatusRefused, {});
        }
        // An unreadable page ends the search rather than being skipped: the draw may be on it, and
        // going on could end in a misleading DrawNotFound.
        if (!fetched->body) {
            return std::unexpected(fetched->body.error());
        }
        switch (ScanResultPage(*fetched->body, drawNumber, variant, result)) {
        case PageScan::Found:
            return {};
        case PageScan::CutShort:
            return Fail(DownloadErrorCode::PageCutShort, Sjis("抽選結果のページが途中で終わっています。"));
        case PageScan::NotOnPage:
            break;
        }
    }
    return Fail(DownloadErrorCode::DrawNotFound, {});
}

} // namespace

// A file holds the whole draw: both variants read it.
bool SourceCarries(ResultSourceKind source, Game game)
{
    return source == ResultSourceKind::Files || game == Game::Numbers4;
}

DownloadError GameNotCarried(Game game)
{
    return {DownloadErrorCode::GameNotCarried,
            SjisMessage{Sjis(GameName(game).bytes + "の結果は結果ファイルにだけあります。「結果サーバー設定」"
                                                    "で「結果ファイル（現行）」を選んでください。")}};
}

std::expected<void, DownloadError> DownloadResult(std::string_view drawNumber, ResultVariant variant,
                                                  const DownloadOptions& options, DrawResult& result)
{
    // Has to precede the choice of source: the month-page search never looks at options.game and
    // would scan the num4 pages for a draw of the other game.
    if (!SourceCarries(options.source, options.game)) {
        return std::unexpected(GameNotCarried(options.game));
    }
    if (options.source == ResultSourceKind::Files) {
        return DownloadResultFile(drawNumber, options, result);
    }
    return DownloadFromMonthPages(drawNumber, variant, options, result);
}

std::expected<std::string, DownloadError> DownloadWinningNumber(std::string_view drawNumber,
                                                                const DownloadOptions& options)
{
    DrawResult result;
    if (const auto downloaded = DownloadResult(drawNumber, ResultVariant::WinningNumber, options, result);
        !downloaded) {
        return std::unexpected(downloaded.error());
    }
    // A member of a local is not moved implicitly on return; without std::move the text would be
    // copied.
    return std::move(result.winningNumber);
}

} // namespace kestrun
