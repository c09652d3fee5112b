#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "core/JobControl.h"
#include "database/DownloadError.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// Fetches the winning number of one draw, given its draw-number text; the
// window and the command line hand in DownloadWinningNumber with their
// options, tests a stand-in.
using WinningNumberDownload = std::function<std::expected<std::string, DownloadError>(const std::string&)>;

// The draw an automatic update starts from on an empty database.
inline constexpr std::int64_t kFirstUpdateDraw = 1030;

// The candidate's draw number, raised by one for each listed draw, first to
// last, that is the same draw ("01030" is 1030): on an ascending list, the first number from
// the candidate on past the unbroken run of stored draws that starts there.
std::string SkipListedDraws(std::int64_t candidate, const std::vector<std::string>& listedDraws);

struct AddedDraw {
    std::string drawNumber;
    std::string winningNumber;

    friend bool operator==(const AddedDraw&, const AddedDraw&) = default;
};

struct AutomaticUpdateReport {
    std::vector<AddedDraw> added; // in the order they were downloaded
    // The failed download that ended the update; DrawNotFound is its normal
    // end, the first draw not yet published; Stopped when it was stopped.
    DownloadError endedBy;
    std::expected<void, DatabaseError> saved;
};

// "自動更新": downloads draw after draw, from the first missing one after
// 1030 on, inserting each into the database, until a download fails; then
// saves the database to path once, whatever was added, creating its folder
// on the first save. The candidates skip
// the draws listed when the update started. When `running` is given, the
// update also ends, ended by Stopped, before the next draw once it reads 0:
// a server that publishes every draw asked for would never end it.
AutomaticUpdateReport RunAutomaticUpdate(CNumbersDataBase& database, const std::string& path,
                                         const WinningNumberDownload& download,
                                         const RunningFlag* running = nullptr);

} // namespace kestrun
