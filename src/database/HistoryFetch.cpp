/*
 * Turns an import source, an address or a path, into the raw bytes of a history without looking at
 * what they contain. ReadHistorySource chooses the route: addresses go through FetchHistory to
 * FetchPage, other sources to ReadWholeFile. Failures of both routes become one
 * HistorySourceError, so a caller handles a single error type.
 */
#include "database/HistoryFetch.h"

#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/ResultDownload.h"

namespace kestrun {

bool IsHistoryAddress(std::string_view source)
{
    return IsWebAddress(source);
}

std::expected<std::string, DownloadError> FetchHistory(const std::string& address, const HttpLimits& limits,
                                                       const RunningFlag* running)
{
    if (!IsHistoryAddress(address)) {
        return Fail(DownloadErrorCode::BadServer, Sjis("アドレスは http:// か https:// で始めてください。"));
    }
    auto fetched = FetchPage(address, kResultAgentName, limits, running);
    if (!fetched) {
        return std::unexpected(std::move(fetched.error()));
    }
    // A server may send a page of its own with a 404; handing that body on would have it parsed as
    // a history.
    if (fetched->status != 200) {
        return std::unexpected(
            DownloadError{DownloadErrorCode::StatusRefused,
                          SjisMessage{Sjis("履歴ファイルをダウンロードできませんでした。")},
                          "HTTP status " + std::to_string(fetched->status)});
    }
    return std::move(fetched->body);
}

std::expected<std::string, HistorySourceError> ReadHistorySource(const std::string& source,
                                                                 const RunningFlag* running)
{
    if (IsHistoryAddress(source)) {
        auto fetched = FetchHistory(source, kHistoryLimits, running);
        if (!fetched) {
            DownloadError& failed = fetched.error();
            // An error that arrives without a message gets a general one here, so that there is
            // text to show; the detail is passed on either way.
            SjisMessage message = failed.message.bytes.empty()
                                      ? SjisMessage{Sjis("ダウンロードに失敗しました。")}
                                      : failed.message;
            return std::unexpected(HistorySourceError{HistorySourceErrorCode::FetchFailed, std::move(message),
                                                      std::move(failed.detail)});
        }
        return std::move(*fetched);
    }
    // Whatever lacks one of the two prefixes is taken as a file path.
    auto bytes = ReadWholeFile(source);
    if (!bytes) {
        return std::unexpected(
            HistorySourceError{HistorySourceErrorCode::FileUnreadable, bytes.error().message});
    }
    return std::move(*bytes);
}

} // namespace kestrun
