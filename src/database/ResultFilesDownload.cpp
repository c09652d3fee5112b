#include "database/ResultFilesDownload.h"

#include <array>

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "database/HttpPageFetch.h"
#include "database/StoredResult.h"

namespace kestrun {

namespace {

constexpr std::string_view kFilesAgentName = "Kestrun";
constexpr std::string_view kIndexName = "numbers.csv";
// The index lists some weeks of draws in some hundred bytes each; a draw's
// file is smaller still.
constexpr std::size_t kLargestFilesBody = 1024 * 1024;

// The reason, then the address it concerns on a line of its own.
DownloadError WithAddress(DownloadError error, const std::string& address)
{
    error.message.bytes += "\n" + Utf8ToSjisReplacing(address);
    return error;
}

std::unexpected<DownloadError> Failed(DownloadErrorCode code, const std::string& reason,
                                      const std::string& address)
{
    return std::unexpected(WithAddress(DownloadError{code, SjisMessage{reason}}, address));
}

std::unexpected<DownloadError> StatusFailure(int status, const std::string& address)
{
    if (status == 403) {
        return Failed(DownloadErrorCode::AccessDenied,
                      Sjis("サーバーにアクセスを拒否されました。時間をおいて試すか、"
                           "アドレスを確かめてください（403）。"),
                      address);
    }
    if (status == 404) {
        // The index is fetched through here too, so a missing numbers.csv is also reported as
        // DrawNotFound.
        return Failed(DownloadErrorCode::DrawNotFound, Sjis("サーバーにファイルがありません（404）。"),
                      address);
    }
    // The format string is already Shift-JIS; second bytes in that encoding start at 0x40, so none
    // can be mistaken for a percent sign (0x25).
    return Failed(DownloadErrorCode::BadStatus,
                  Format(Sjis("サーバーがエラーを返しました（%d）。").c_str(), status), address);
}

// One file's bytes; only a status 200 gives them.
std::expected<std::string, DownloadError> FetchFile(const std::string& address,
                                                    const DownloadOptions& options)
{
    // A copy, so the body limit set here leaves the caller's options as they were.
    HttpLimits limits = options.limits;
    limits.maxBodyBytes = kLargestFilesBody;
    auto fetched = FetchPage(address, kFilesAgentName, limits, options.running);
    if (!fetched) {
        if (fetched.error().code == DownloadErrorCode::Stopped) {
            return std::unexpected(fetched.error());
        }
        return std::unexpected(WithAddress(std::move(fetched.error()), address));
    }
    // Checked before the body, so the text of an error page does not reach the CSV readers.
    if (fetched->status != 200) {
        return StatusFailure(fetched->status, address);
    }
    if (!fetched->body) {
        return std::unexpected(WithAddress(std::move(fetched->body.error()), address));
    }
    return std::move(*fetched->body);
}

std::string PrizeTextOf(const CategoryResult& category)
{
    if (!category.prize) {
        return {};
    }
    return PrizeText(category.winners == 0 ? 0 : *category.prize).bytes;
}

} // namespace

std::expected<std::string, DownloadError> FilesBaseAddress(std::string_view address)
{
    if (address.empty()) {
        return Fail(DownloadErrorCode::ServerNotSet,
                    Sjis("結果ファイルのアドレスが設定されていません。"
                         "「結果サーバー設定」の「結果ファイル（現行）」に入力してください。"));
    }
    if (!IsWebAddress(address)) {
        return Fail(DownloadErrorCode::BadServer, Sjis("結果ファイルのアドレスが正しくありません。"));
    }
    std::string base(address);
    if (!base.ends_with('/')) {
        base += '/';
    }
    return base;
}

std::string ResultFileName(std::int64_t drawNumber)
{
    // Padding only widens short numbers: 98 gives A1000098.CSV, 12345 gives A10012345.CSV.
    return Format("A100%04lld.CSV", static_cast<long long>(drawNumber));
}

std::expected<std::vector<IndexedDraw>, DownloadError> DownloadResultIndex(const DownloadOptions& options)
{
    const auto base = FilesBaseAddress(options.filesAddress);
    if (!base) {
        return std::unexpected(base.error());
    }
    const std::string address = *base + std::string(kIndexName);
    const auto bytes = FetchFile(address, options);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto index = ReadResultIndex(*bytes);
    if (!index) {
        return Failed(DownloadErrorCode::NotResultsFile, index.error().bytes, address);
    }
    return std::move(*index);
}

std::expected<PublishedDraw, DownloadError>
DownloadPublishedDraw(std::int64_t drawNumber, const DownloadOptions& options, std::span<const Game> games)
{
    const auto base = FilesBaseAddress(options.filesAddress);
    if (!base) {
        return std::unexpected(base.error());
    }
    const std::string address = *base + ResultFileName(drawNumber);
    const auto bytes = FetchFile(address, options);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto draw = ReadResultFile(*bytes, drawNumber);
    if (!draw) {
        return Failed(DownloadErrorCode::NotResultsFile, draw.error().bytes, address);
    }
    for (const Game game : games) {
        if (draw->Of(game).winningNumber.empty()) {
            return Failed(
                DownloadErrorCode::NotResultsFile,
                Sjis("結果ファイルではありません（" + GameName(game).bytes + "の欄がありません）。"),
                address);
        }
    }
    return std::move(*draw);
}

DrawResult DrawResultOf(const PublishedDraw& draw, Game game)
{
    const PublishedGame& published = draw.Of(game);
    DrawResult result;
    result.winningNumber = published.winningNumber;
    result.details.date = draw.date;
    result.details.sales = published.sales;
    for (std::size_t k = 0; k < CategoryCount(game); ++k) {
        result.prizes[k] = PrizeTextOf(published.categories[k]);
        result.details.prizes[k] = published.categories[k].prize;
        result.details.winners[k] = published.categories[k].winners;
    }
    return result;
}

std::expected<void, DownloadError> DownloadResultFile(std::string_view drawNumber,
                                                      const DownloadOptions& options, DrawResult& result)
{
    const std::int64_t number = ReadLeadingInteger(drawNumber);
    if (!IsDrawNumber(number)) {
        return Fail(DownloadErrorCode::DrawNotFound, Sjis("入力された値は正しくありません。"));
    }
    const std::array games{options.game};
    const auto draw = DownloadPublishedDraw(number, options, games);
    if (!draw) {
        return std::unexpected(draw.error());
    }
    result = DrawResultOf(*draw, options.game);
    return {};
}

} // namespace kestrun
