#include "database/HttpPageFetch.h"

#include "core/text/Sjis.h"

#include <curl/curl.h>
#include <memory>

namespace kestrun {

namespace {

// libcurl's process-wide set-up must run once before the first handle; a
// function-local static keeps two jobs starting at once from racing on it.
bool CurlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct BodySink
{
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
    if (bytes > sink.limit - sink.body.size()) {
        sink.tooLarge = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
}

DownloadError TooLarge()
{
    return {DownloadErrorKind::ReadFailed, Sjis("抽選結果のページが大きすぎます。")};
}

// The Japanese description a window shows, with libcurl's own words after
// it for whoever has to find the cause.
DownloadError Describe(DownloadErrorKind kind, CURLcode code, const char* detail)
{
    const char* text = "サーバーとの通信でエラーが発生しました。";
    switch (code) {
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
    default:
        break;
    }
    const std::string said = detail[0] != '\0' ? detail : curl_easy_strerror(code);
    return {kind, Sjis(text) + " (" + said + ")"};
}

// libcurl calls this about once a second while it waits, and at every
// chunk it receives; a non-zero result aborts the transfer.
int AbortWhenStopped(void* runningAddress, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* running = static_cast<const RunningFlag*>(runningAddress);
    return running->load() == 0 ? 1 : 0;
}

void StopWith(CURL* handle, const RunningFlag* running)
{
    if (running == nullptr) {
        return;
    }
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<RunningFlag*>(running));
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

long Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<long>(duration.count());
}

void SetOptions(CURL* handle, const std::string& url, const std::string& agent, const HttpLimits& limits,
                BodySink& sink, char* errorText)
{
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // A setting typed by the user must not reach files or other schemes.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeout));
    // Timeouts by signal would reach whatever thread the signal lands on.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
}

} // namespace

std::expected<FetchedPage, DownloadError> FetchPage(const std::string& url, std::string_view agentName,
                                                    const HttpLimits& limits, const RunningFlag* running)
{
    EasyHandle handle(CurlReady() ? curl_easy_init() : nullptr, curl_easy_cleanup);
    if (!handle) {
        return std::unexpected(Describe(DownloadErrorKind::ConnectionFailed, CURLE_FAILED_INIT, ""));
    }
    const std::string agent(agentName);
    BodySink sink;
    sink.limit = limits.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    SetOptions(handle.get(), url, agent, limits, sink, errorText);
    StopWith(handle.get(), running);

    const CURLcode code = curl_easy_perform(handle.get());
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        return std::unexpected(DownloadError{DownloadErrorKind::Stopped, {}});
    }
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        return FetchedPage{static_cast<int>(status), std::move(sink.body)};
    }
    if (status == 0) {
        return std::unexpected(Describe(DownloadErrorKind::ConnectionFailed, code, errorText));
    }
    const bool tooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    return FetchedPage{
        static_cast<int>(status),
        std::unexpected(tooLarge ? TooLarge() : Describe(DownloadErrorKind::ReadFailed, code, errorText))};
}

} // namespace kestrun
