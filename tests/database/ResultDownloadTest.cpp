/*
 * Checks the download of a draw's result against local HTTP servers that serve chosen pages and
 * record what was asked of them. A test maps months to pages, MonthPages turns the map into a
 * server's answers, and OptionsFor points the download at that server with a fixed month as today.
 * The recorded targets then show how far the scan went, and the result or error shows how it
 * ended. Further tests cover the address check, timeouts, stopping by the running flag, the
 * wording of failures and the proxy variables.
 */
#include <chrono>
#include <cstdlib>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MonthPageBuilder.h"
#include "ResultsServer.h"
#include "core/text/Sjis.h"
#include "database/HttpPageFetch.h"
#include "database/ResultDownload.h"

namespace kestrun {
namespace {

using namespace std::chrono_literals;

// The month is the Heisei year followed by two digits for the month, so "1603" gives
// "/numbers/num4-h1603.html".
std::string PagePath(std::string_view month)
{
    return "/numbers/num4-h" + std::string(month) + ".html";
}

std::vector<std::string> PagePaths(const std::vector<std::string>& months)
{
    std::vector<std::string> paths;
    for (const std::string& month : months) {
        paths.push_back(PagePath(month));
    }
    return paths;
}

// Started in March 2004, Heisei 16: the current year's months, then all of
// the previous year's.
const std::vector<std::string> kMarch2004Months = {"1603", "1602", "1601", "1512", "1511",
                                                   "1510", "1509", "1508", "1507", "1506",
                                                   "1505", "1504", "1503", "1502", "1501"};

// The list holds the current year's months plus twelve, so March gives 15 paths, January 13 and
// December 24. Years go on counting as Heisei after that era ended: 2026 - 1988 = 38, hence
// "3801".
TEST(MonthPagePathsTest, FromTheCurrentMonthBackToJanuaryOfThePreviousYear)
{
    EXPECT_EQ(MonthPagePaths({2004, 3}), PagePaths(kMarch2004Months));
    EXPECT_EQ(MonthPagePaths({2026, 1}), PagePaths({"3801", "3712", "3711", "3710", "3709", "3708", "3707",
                                                    "3706", "3705", "3704", "3703", "3702", "3701"}));
    const auto december = MonthPagePaths({1999, 12});
    ASSERT_EQ(december.size(), 24u);
    EXPECT_EQ(december.front(), PagePath("1112"));
    // Index 12 is the first path after the twelve of the current year, so it must be December of
    // the year before.
    EXPECT_EQ(december[12], PagePath("1012"));
    EXPECT_EQ(december.back(), PagePath("1001"));
}

const std::string kDraw = "6180";

ServedPage PageWithDraw(int status = 200)
{
    // Another draw stands ahead of the wanted one, so code that just took the first row would
    // return "0001" and fail the tests.
    return {status, MonthPageBuilder().Draw("6179", "0001").Draw(kDraw, "1234").Build()};
}

ServedPage PageWithoutDraw()
{
    return {200, MonthPageBuilder().Draw("6100", "0001").Build()};
}

// Serves the given months; every other month is a 404 error page.
PageSource MonthPages(std::map<std::string, ServedPage> byMonth)
{
    // The map is moved into the function, which therefore depends on nothing in the calling test.
    // Targets are compared whole, so a path that differs in one character, such as a doubled
    // slash, gets the 404 page.
    return [byMonth = std::move(byMonth)](const std::string& target) {
        for (const auto& [month, page] : byMonth) {
            if (target == PagePath(month)) {
                return page;
            }
        }
        return ServedPage{404, "<html><body>Not Found</body></html>"};
    };
}

// The fixed clock makes the expected months independent of the day the tests run; the default
// month matches kMarch2004Months. The short limits keep a hanging transfer from holding up the
// run, and tests about timing set a total limit of their own.
DownloadOptions OptionsFor(std::string server, LocalMonth today = {2004, 3})
{
    DownloadOptions options;
    options.server = std::move(server);
    options.clock = [today] { return today; };
    options.limits.connectTimeout = 1s;
    options.limits.totalTimeout = 3s;
    return options;
}

TEST(ResultDownloadTest, ADrawOnTheCurrentMonthsPageTakesOneRequestAsResultDL)
{
    const ResultsServer server(MonthPages({{"1603", PageWithDraw()}}));
    DrawResult result;

    ASSERT_TRUE(DownloadResult(kDraw, ResultVariant::Full, OptionsFor(server.Address()), result));
    // Compares the whole list of requests, so a needless second request fails the test as much as
    // a wrong path or agent name.
    EXPECT_EQ(server.Requests(), (std::vector<RecordedRequest>{{PagePath("1603"), "ResultDL"}}));
    EXPECT_EQ(result.winningNumber, "1234");
    EXPECT_EQ(result.prizes, (PerCategory<std::string>{"905,900", "37,700", "452,900", "18,800"}));
}

TEST(ResultDownloadTest, ASlashAfterTheServerAddressIsNotDoubled)
{
    const ResultsServer server(MonthPages({{"1603", PageWithDraw()}}));
    // If the slash were kept, the target would begin with two slashes, miss the page and show up
    // in the recorded targets.
    EXPECT_EQ(DownloadWinningNumber(kDraw, OptionsFor(server.Address() + "/")), "1234");
    EXPECT_EQ(server.RequestedTargets(), PagePaths({"1603"}));
}

// Where the server has what, and how the month scan must go.
struct MonthCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    std::string name;
    std::map<std::string, ServedPage> pages; // by month, "1602"
    std::string drawNumber;
    std::optional<DownloadErrorCode> failure; // none: the draw is read
    // The exact requests in their order, including the month at which the scan ends.
    std::vector<std::string> requestedMonths;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// MonthCase. Without it a failure would print the raw bytes of the object.
void PrintTo(const MonthCase& monthCase, std::ostream* out)
{
    *out << monthCase.name;
}

std::vector<std::string> FirstMonths(std::size_t count)
{
    // The count must not exceed the 15 months of the list, since the end iterator would then lie
    // outside it. FirstMonths(2) gives "1603" and "1602".
    return {kMarch2004Months.begin(), kMarch2004Months.begin() + static_cast<std::ptrdiff_t>(count)};
}

// A page of megabytes in one line, no line end anywhere.
ServedPage OneLineOf(std::size_t bytes, bool chunked = false)
{
    // The last field selects chunked sending, where the client learns the size only as the data
    // arrives instead of from a length in the header.
    return {200, std::string(bytes, 'x'), chunked};
}

// A fixed start value makes the 1,048,576 bytes the same in every run, so a failure can be
// repeated. The unsigned state wraps around by definition, and each byte is taken from bits 16 to
// 23 because the lowest bits of such a generator repeat after a few steps.
ServedPage BinaryGarbage()
{
    std::string garbage;
    std::uint32_t state = 7;
    for (int i = 0; i < 1 << 20; ++i) {
        state = state * 214013 + 2531011;
        garbage += static_cast<char>(state >> 16);
    }
    return {200, garbage};
}

std::vector<MonthCase> MonthCases()
{
    // 5,242,880 bytes must be refused, while the cases with 3,000,000 bytes must be read through.
    // The download's size limit has to lie between these two for the cases to hold.
    constexpr std::size_t kOverBound = 5 * 1024 * 1024;
    // Most cases put the draw on a later page to show whether the scan goes on. A 404 does not end
    // it: with the draw in "1601" and no page for "1602", three months are requested. A page of
    // status 500 is still searched. A page that breaks off inside the draw's row or is too large
    // ends the scan with an error, although a later month has the draw. Draw numbers are compared
    // as text, so "06180" does not match "6180" and all 15 months are tried.
    std::vector<MonthCase> cases = {
        {"OnJanuaryOfThePreviousYear", {{"1501", PageWithDraw()}}, kDraw, std::nullopt, kMarch2004Months},
        {"OlderThanJanuaryOfThePreviousYear",
         {{"1412", PageWithDraw()}},
         kDraw,
         DownloadErrorCode::DrawNotFound,
         kMarch2004Months},
        {"LeadingZeroNeverMatches",
         {{"1603", PageWithDraw()}},
         "0" + kDraw,
         DownloadErrorCode::DrawNotFound,
         kMarch2004Months},
        {"MissingMonthInBetween",
         {{"1603", PageWithoutDraw()}, {"1601", PageWithDraw()}},
         kDraw,
         std::nullopt,
         FirstMonths(3)},
        {"ErrorPagesAreScannedToo", {{"1602", PageWithDraw(500)}}, kDraw, std::nullopt, FirstMonths(2)},
        {"PageEndsWithinTheDrawsRow",
         {{"1602", {200, MonthPageBuilder().DrawRow(kDraw).WinningNumber("1234").Build()}},
          {"1601", PageWithDraw()}},
         kDraw,
         DownloadErrorCode::PageCutShort,
         FirstMonths(2)},
        {"MegabytesWithoutALineEnd",
         {{"1603", OneLineOf(3'000'000)}, {"1602", PageWithDraw()}},
         kDraw,
         std::nullopt,
         FirstMonths(2)},
        {"TagLeftOpenForMegabytes",
         {{"1603", {200, "<td " + std::string(3'000'000, 'x')}}, {"1602", PageWithDraw()}},
         kDraw,
         std::nullopt,
         FirstMonths(2)},
        {"BinaryGarbage",
         {{"1603", BinaryGarbage()}, {"1602", PageWithDraw()}},
         kDraw,
         std::nullopt,
         FirstMonths(2)},
        {"AnnouncedLengthOverTheBound",
         {{"1603", OneLineOf(kOverBound)}, {"1602", PageWithDraw()}},
         kDraw,
         DownloadErrorCode::ReadFailed,
         FirstMonths(1)},
        {"ChunksOverTheBound",
         {{"1603", OneLineOf(kOverBound, true)}, {"1602", PageWithDraw()}},
         kDraw,
         DownloadErrorCode::ReadFailed,
         FirstMonths(1)},
    };
    // These statuses end the scan unread, even with the draw on the page.
    for (const int status : {301, 302, 303, 401}) {
        // The next month holds the draw in a good page, so a scan that wrongly went on would
        // succeed and show a third request.
        cases.push_back({"Status" + std::to_string(status),
                         {{"1602", PageWithDraw(status)}, {"1601", PageWithDraw()}},
                         kDraw,
                         DownloadErrorCode::StatusRefused,
                         FirstMonths(2)});
    }
    return cases;
}

class MonthScanTest : public ::testing::TestWithParam<MonthCase>
{
};

TEST_P(MonthScanTest, RequestsTheMonthsInOrderUntilTheDrawOrAnEnd)
{
    const MonthCase& monthCase = GetParam();
    const ResultsServer server(MonthPages(monthCase.pages));
    DrawResult result;

    const auto downloaded =
        DownloadResult(monthCase.drawNumber, ResultVariant::Full, OptionsFor(server.Address()), result);
    // Checked ahead of the outcome, so that successes and failures alike must have asked for
    // exactly the expected months.
    EXPECT_EQ(server.RequestedTargets(), PagePaths(monthCase.requestedMonths));
    if (!monthCase.failure) {
        ASSERT_TRUE(downloaded) << downloaded.error().message.bytes;
        EXPECT_EQ(result.winningNumber, "1234");
        EXPECT_EQ(result.prizes[3], "18,800");
        return;
    }
    // Must end the test on an unexpected success, because reading error() of a std::expected that
    // holds a value is undefined.
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error().code, *monthCase.failure);
    // Only the failures the job reports silently come without a description.
    const bool silent = *monthCase.failure == DownloadErrorCode::DrawNotFound ||
                        *monthCase.failure == DownloadErrorCode::StatusRefused;
    // Works in both directions: a silent failure with a description fails the test, and so does
    // any other failure without one.
    EXPECT_EQ(downloaded.error().message.bytes.empty(), silent) << downloaded.error().message.bytes;
}

INSTANTIATE_TEST_SUITE_P(Servers, MonthScanTest, ::testing::ValuesIn(MonthCases()),
                         [](const ::testing::TestParamInfo<MonthCase>& paramInfo) {
                             return paramInfo.param.name;
                         });

TEST(ResultDownloadTest, APageOverTheBoundIsAReadError)
{
    // Sent in chunks, so no announced length gives the size away and the limit has to take effect
    // while the body is being received. Unlike the scan cases, this test also fixes the wording of
    // the error.
    const ResultsServer server(MonthPages({{"1603", OneLineOf(5 * 1024 * 1024, true)}}));
    const auto downloaded = DownloadWinningNumber(kDraw, OptionsFor(server.Address()));
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error(),
              (DownloadError{DownloadErrorCode::ReadFailed, Sjis("抽選結果のページが大きすぎます。")}));
}

TEST(ResultDownloadTest, WithoutAServerNothingIsRequested)
{
    // An empty address has an error code of its own, apart from the one for addresses that are set
    // but unusable.
    const auto downloaded = DownloadWinningNumber(kDraw, OptionsFor(""));
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error(), (DownloadError{DownloadErrorCode::ServerNotSet,
                                                 Sjis("抽選結果サーバーが設定されていません。")}));

    // One address lacks a scheme and the others have a scheme other than HTTP. As libcurl itself
    // can handle file and ftp, the refusal has to come from the download code and not from a
    // failed transfer.
    for (const char* server : {"127.0.0.1:80", "file:///etc/passwd", "ftp://127.0.0.1"}) {
        const auto refused = DownloadWinningNumber(kDraw, OptionsFor(server));
        ASSERT_FALSE(refused) << server;
        EXPECT_EQ(refused.error().code, DownloadErrorCode::BadServer) << server;
    }
}

// The description is the Japanese text alone; libcurl's words are the detail.
void ExpectConnectionFailure(const std::expected<std::string, DownloadError>& downloaded,
                             std::string_view utf8Message)
{
    // An ASSERT leaves only this helper, not the calling test. The callers are unaffected because
    // they do nothing after this call.
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error().code, DownloadErrorCode::ConnectionFailed);
    EXPECT_EQ(downloaded.error().message.bytes, Sjis(utf8Message));
    EXPECT_FALSE(downloaded.error().detail.empty());
}

// Each failure class reads as a player understands it; libcurl's English
// stays in the detail, out of the message.
TEST(ResultDownloadTest, TransferFailuresAreDescribedByClass)
{
    // Several libcurl codes share one sentence: both resolve errors, both TLS errors, and a broken
    // or empty reply. The last entry stands for codes outside these classes, which get the general
    // sentence.
    const struct {
        CURLcode curlCode;
        const char* message;
    } cases[] = {
        {CURLE_COULDNT_CONNECT, "サーバーに接続できませんでした。"},
        {CURLE_COULDNT_RESOLVE_HOST, "サーバー名またはアドレスを解決できませんでした。"},
        {CURLE_COULDNT_RESOLVE_PROXY, "サーバー名またはアドレスを解決できませんでした。"},
        {CURLE_OPERATION_TIMEDOUT, "サーバーからの応答がタイムアウトしました。"},
        {CURLE_SSL_CONNECT_ERROR, "サーバーとの安全な接続（TLS）を確立できませんでした。"},
        {CURLE_PEER_FAILED_VERIFICATION, "サーバーとの安全な接続（TLS）を確立できませんでした。"},
        {CURLE_RECV_ERROR, "サーバーとの通信が途中で切れました。"},
        {CURLE_GOT_NOTHING, "サーバーとの通信が途中で切れました。"},
        {CURLE_UNSUPPORTED_PROTOCOL, "サーバーとの通信でエラーが発生しました。"},
    };
    for (const auto& failure : cases) {
        // Called directly, without a server, as most of these failures are hard to bring about on
        // a local machine. The error code and the detail must come back unchanged.
        const DownloadError error = DescribeTransferFailure(DownloadErrorCode::ConnectionFailed,
                                                            failure.curlCode, "libcurl says why");
        EXPECT_EQ(error.code, DownloadErrorCode::ConnectionFailed);
        EXPECT_EQ(error.message.bytes, Sjis(failure.message)) << failure.curlCode;
        EXPECT_EQ(error.detail, "libcurl says why");
    }
}

TEST(ResultDownloadTest, AServerThatNeverAnswersTimesOut)
{
    const UnansweringServer server;
    DownloadOptions options = OptionsFor(server.Address());
    // Shorter than the 3 s of OptionsFor, so that finishing in under 2 s shows that the limit
    // given here was used.
    options.limits.totalTimeout = 300ms;

    const auto start = std::chrono::steady_clock::now();
    const auto downloaded = DownloadWinningNumber(kDraw, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ExpectConnectionFailure(downloaded, "サーバーからの応答がタイムアウトしました。");
}

// A window that closes must not wait for the time limit: clearing the
// running flag ends the transfer under way within about a second.
TEST(ResultDownloadTest, ClearingTheRunningFlagStopsATransferUnderWay)
{
    const UnansweringServer server;
    DownloadOptions options = OptionsFor(server.Address());
    // Far above the 5 s allowed below, so the time limit cannot be what ends the transfer; only
    // the cleared flag can.
    options.limits.totalTimeout = 30s;
    // Nonzero lets the download run and zero stops it. The flag is declared ahead of the thread
    // that writes to it, so it is destroyed only after std::jthread has joined.
    RunningFlag running{1};
    options.running = &running;

    const auto start = std::chrono::steady_clock::now();
    std::jthread closer([&running] {
        // Gives the download time to send its request, so that the flag is cleared during the
        // transfer and not before it.
        std::this_thread::sleep_for(200ms);
        running.store(0);
    });
    const auto downloaded = DownloadWinningNumber(kDraw, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ASSERT_FALSE(downloaded);
    // Stopping was asked for, so the error carries no description.
    EXPECT_EQ(downloaded.error(), (DownloadError{DownloadErrorCode::Stopped, {}}));
}

TEST(ResultDownloadTest, AStoppedScanRequestsNoFurtherMonth)
{
    const ResultsServer server(MonthPages({}));
    DownloadOptions options = OptionsFor(server.Address());
    // Already zero at the start, so the flag must be looked at before the first request and not
    // just during a transfer.
    RunningFlag running{0};
    options.running = &running;

    const auto downloaded = DownloadWinningNumber(kDraw, options);
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error().code, DownloadErrorCode::Stopped);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(ResultDownloadTest, AClosedPortFailsTheFirstRequest)
{
    // With nothing listening there, the connection is refused at once, which must read differently
    // from a timeout.
    ExpectConnectionFailure(DownloadWinningNumber(kDraw, OptionsFor(ClosedAddress())),
                            "サーバーに接続できませんでした。");
}

// Sets the proxy variables for one test and restores them afterwards.
class ProxyVariables
{
public:
    explicit ProxyVariables(const std::string& proxy)
    {
        // All the names are cleared, not just the one set below: a no_proxy entry from the user's
        // environment could exempt the server name and bypass the test's proxy.
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from
            // std::getenv. An empty optional records that the variable was not set, as opposed to
            // set but empty.
            m_old.emplace_back(old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        setenv("http_proxy", proxy.c_str(), 1);
    }
    // A copy would restore the environment a second time, possibly over later changes.
    ProxyVariables(const ProxyVariables&) = delete;
    ProxyVariables& operator=(const ProxyVariables&) = delete;
    ~ProxyVariables()
    {
        // m_old was filled in the order of kNames, so one index fits both. A variable that did not
        // exist is removed again instead of being left empty.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_old[i]) {
                setenv(kNames[i], m_old[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

private:
    // HTTP_PROXY in capitals is absent because libcurl does not read it; for http_proxy it takes
    // only the lower-case name.
    static constexpr const char* kNames[] = {"http_proxy", "no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"};
    std::vector<std::optional<std::string>> m_old;
};

TEST(ResultDownloadTest, TheSystemProxyIsUsed)
{
    // The proxy answers for a server name that resolves nowhere.
    const ResultsServer proxy([](const std::string&) { return PageWithDraw(); });
    // Declared after the proxy, so the variables are restored before that server goes away.
    const ProxyVariables variables(proxy.Address());

    EXPECT_EQ(DownloadWinningNumber(kDraw, OptionsFor("http://results.example.invalid")), "1234");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].agent, "ResultDL");
    // A client sends a proxy the full URL in place of the bare path, so only the end of the
    // recorded path is compared.
    EXPECT_TRUE(proxy.Requests()[0].path.ends_with(PagePath("1603"))) << proxy.Requests()[0].path;
}

} // namespace
} // namespace kestrun
