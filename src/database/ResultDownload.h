#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "database/DownloadError.h"
#include "database/HttpPageFetch.h"
#include "database/ResultPage.h"

namespace kestrun {

// A calendar month of the local date.
struct LocalMonth {
    int year = 0;  // calendar year, 2004
    int month = 0; // 1..12

    friend bool operator==(const LocalMonth&, const LocalMonth&) = default;
};

// Where the month scan takes today from; tests set their own.
using LocalMonthClock = std::function<LocalMonth()>;
LocalMonth CurrentLocalMonth();

inline constexpr std::string_view kResultAgentName = "ResultDL";

// Where the results come from: the operator's current files, one CSV file
// per draw and an index of recent draws, or its former month pages.
enum class ResultSourceKind { Files, MonthPages };

// Where and how the results are fetched.
struct DownloadOptions {
    ResultSourceKind source = ResultSourceKind::MonthPages;
    // Whose result a download reads; the month pages carry ナンバーズ4 only.
    Game game = Game::Numbers4;
    // The month pages' server, "http://host[:port]" or "https://host[:port]";
    // empty when none is set.
    std::string server;
    // The folder that holds the results files, "https://host/path/"; empty
    // when none is set.
    std::string filesAddress;
    // The least time between two requests of one update from the files, so
    // the operator's site is asked at most twice a second.
    std::chrono::milliseconds requestInterval{500};
    LocalMonthClock clock = CurrentLocalMonth;
    HttpLimits limits;
    // The job's running flag, when a window can stop the download: 0 ends
    // the transfer under way and the month scan with Stopped.
    const RunningFlag* running = nullptr;
};

// The server setting as the base the page paths follow: an empty setting
// or one that is not an http:// or https:// address is refused, a trailing
// "/" is dropped. A window can check the setting so before starting a job.
std::expected<std::string, DownloadError> ServerBaseAddress(std::string_view server);

// The chosen source's address checked as the download would check it (see
// ServerBaseAddress and FilesBaseAddress), so a window can refuse to start a
// job that could fetch nothing.
std::expected<void, DownloadError> CheckSourceAddress(const DownloadOptions& options);

// Whether the source carries the game's results: the files carry both
// games, the month pages ナンバーズ4 only.
bool SourceCarries(ResultSourceKind source, Game game);

// The refusal of a download of a game the source does not carry.
DownloadError GameNotCarried(Game game);

// The month pages to search from `today`, newest first: the current month
// back to January of its year, then December to January of the previous
// year, month + 12 paths of the form "/numbers/num4-h1603.html", where 16
// is the Heisei year (calendar year - 1988) and 03 the month.
std::vector<std::string> MonthPagePaths(LocalMonth today);

// The download job, from the chosen source. From the month pages: searches
// them one request at a time until one holds the draw whose number text is
// drawNumber, writing into `result` as the page scan reads (see
// ScanResultPage); a status 301, 302, 303 or 401 ends the search, any other
// status is scanned like a page. From the files: reads the draw's file (see
// DownloadResultFile). Fails at once, with nothing requested, when the
// source's address is not set or the source does not carry options.game.
std::expected<void, DownloadError> DownloadResult(std::string_view drawNumber, ResultVariant variant,
                                                  const DownloadOptions& options, DrawResult& result);

// The winning-number variant as a value: the four bytes of the draw's
// winning number.
std::expected<std::string, DownloadError> DownloadWinningNumber(std::string_view drawNumber,
                                                                const DownloadOptions& options);

} // namespace kestrun
