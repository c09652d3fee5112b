/*
 * Fetches one page with libcurl and sorts the outcome into a page or a described failure.
 * FetchPage hands libcurl the addresses of its local sink and error buffer and of the caller's
 * running flag, then blocks in easyPerform, which calls AppendToBody and AbortWhenStopped as the
 * transfer goes on. All of these must therefore stay alive until that call returns. A failure
 * before any status arrives fails the whole fetch; a later one is stored in the page beside its
 * status.
 */
#include "database/HttpPageFetch.h"

#include <curl/curl.h>
#include <memory>

#include "core/text/Sjis.h"
#include "database/CurlLibrary.h"

namespace kestrun {

namespace {

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The state AppendToBody keeps between chunks. tooLarge is kept apart because libcurl reports a
// refused chunk only as a general write error, which does not tell why.
struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
};

// Taking fewer bytes than offered makes libcurl abort the transfer, so a
// page beyond the bound is never held whole.
std::size_t AppendToBody(char* data, std::size_t size, std::size_t count, void* sinkAddress)
{
    BodySink& sink = *static_cast<BodySink*>(sinkAddress);
    const std::size_t bytes = size * count;
    // Compared with the room left, which cannot wrap below zero because the body never grows past
    // the limit. With a limit of 100 and 90 bytes held, a chunk of 10 is taken and one of 11
    // refused.
    if (bytes > sink.limit - sink.body.size()) {
        sink.tooLarge = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
}

DownloadError TooLarge()
{
    return {DownloadErrorCode::ReadFailed, {Sjis("抽選結果のページが大きすぎます。")}};
}

// The option call is variadic and libcurl reads its timeouts as long, so the count must be passed
// as exactly that type.
long Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<long>(duration.count());
}

// libcurl calls this about once a second while it waits, and at every
// chunk it receives; a non-zero result aborts the transfer.
int AbortWhenStopped(void* runningAddress, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* running = static_cast<const RunningFlag*>(runningAddress);
    return running->load() == 0 ? 1 : 0;
}

void StopWith(const CurlLibrary& curl, CURL* handle, const RunningFlag* running)
{
    // Without a flag no callback is installed, and only the time limits or a failure can end the
    // transfer early.
    if (running == nullptr) {
        return;
    }
    curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
    curl.easySetopt(handle, CURLOPT_XFERINFODATA, const_cast<RunningFlag*>(running));
    // Progress reports are off by default in libcurl; without this line AbortWhenStopped would
    // never be called.
    curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
}

// libcurl's own words: the error buffer's, else those of the code.
std::string_view CurlWords(const CurlLibrary& curl, CURLcode code, const char* errorText)
{
    // The buffer stays empty when libcurl has nothing specific to say. The view returned may point
    // into it, so it must be used before the buffer goes away.
    return errorText[0] != '\0' ? errorText : curl.easyStrerror(code);
}

void SetOptions(const CurlLibrary& curl, CURL* handle, const std::string& url, const std::string& agent,
                const HttpLimits& limits, BodySink& sink, char* errorText)
{
    curl.easySetopt(handle, CURLOPT_URL, url.c_str());
    // A setting typed by the user must not reach files or other schemes.
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_HTTPGET, 1L);
    curl.easySetopt(handle, CURLOPT_USERAGENT, agent.c_str());
    curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout));
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeout));
    // Timeouts by signal would reach whatever thread the signal lands on.
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Refuses a body by its announced length before it is transferred; AppendToBody catches one
    // that announces none.
    curl.easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &sink);
    curl.easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsWebAddress(std::string_view address)
{
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}

std::expected<FetchedPage, DownloadError> FetchPage(const std::string& url, std::string_view agentName,
                                                    const HttpLimits& limits, const RunningFlag* running)
{
    const CurlLibrary* curl = LoadCurl();
    if (curl == nullptr) {
        return std::unexpected(DescribeTransferFailure(DownloadErrorCode::ConnectionFailed, CURLE_FAILED_INIT,
                                                       std::string(kCurlSoname) + " could not be loaded"));
    }
    // The deleter is the loaded library's own cleanup function; it is not called when easyInit
    // returns null.
    EasyHandle handle(curl->easyInit(), curl->easyCleanup);
    if (!handle) {
        return std::unexpected(DescribeTransferFailure(DownloadErrorCode::ConnectionFailed, CURLE_FAILED_INIT,
                                                       CurlWords(*curl, CURLE_FAILED_INIT, "")));
    }
    // A string_view need not end in a NUL, which libcurl expects of the agent name, hence the
    // copy.
    const std::string agent(agentName);
    BodySink sink;
    sink.limit = limits.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    SetOptions(*curl, handle.get(), url, agent, limits, sink, errorText);
    StopWith(*curl, handle.get(), running);

    const CURLcode code = curl->easyPerform(handle.get());
    // Tested before the status, so a stopped transfer is reported as Stopped even when part of a
    // response has arrived.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        return std::unexpected(DownloadError{DownloadErrorCode::Stopped, {}});
    }
    long status = 0;
    // Stays 0 when no response arrived, which is what separates the two kinds of failure below.
    curl->easyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        // HTTP error statuses come this way as well: a 404 is a page with its body, left to the
        // caller to judge.
        return FetchedPage{static_cast<int>(status), std::move(sink.body)};
    }
    const std::string_view said = CurlWords(*curl, code, errorText);
    if (status == 0) {
        return std::unexpected(DescribeTransferFailure(DownloadErrorCode::ConnectionFailed, code, said));
    }
    // The bound can be hit in two places: in AppendToBody, or in libcurl's own size check. Either
    // gives the same message; a timeout after a 200 instead gives status 200 with a ReadFailed
    // body.
    const bool tooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    return FetchedPage{
        static_cast<int>(status),
        std::unexpected(tooLarge ? TooLarge()
                                 : DescribeTransferFailure(DownloadErrorCode::ReadFailed, code, said))};
}

DownloadError DescribeTransferFailure(DownloadErrorCode code, int curlCode, std::string_view said)
{
    // The general text stands for every code the switch does not list; the detail still carries
    // libcurl's words.
    const char* text = "サーバーとの通信でエラーが発生しました。";
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        text = "サーバー名またはアドレスを解決できませんでした。";
        break;
    case CURLE_COULDNT_CONNECT:
        text = "サーバーに接続できませんでした。";
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = "サーバーからの応答がタイムアウトしました。";
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        text = "サーバーとの安全な接続（TLS）を確立できませんでした。";
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        text = "サーバーとの通信が途中で切れました。";
        break;
    default:
        break;
    }
    return {code, SjisMessage{Sjis(text)}, std::string(said)};
}

} // namespace kestrun
