#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ResultsServer.h"

namespace kestrun {

// Where the stand-in keeps the results files, as the operator's site does.
inline constexpr std::string_view kResultsFolder = "/numbers/csv/";

// The real file of draw 7123 as UTF-8 text, for variants of it.
std::string RealResultFileText();

// A draw's file: the real file of draw 7123 with another draw number,
// winning numbers and day of November 2026 (Shift-JIS, CR LF).
std::string ResultFileOf(std::int64_t drawNumber, std::string_view winningNumber, int day,
                         std::string_view numbers3WinningNumber = "412");

// The stand-ins' draws: each has winning numbers and a day of its own.
std::string WinningNumberOf(std::int64_t drawNumber);
std::string Numbers3WinningNumberOf(std::int64_t drawNumber);
int DayOf(std::int64_t drawNumber);
std::string DateOf(std::int64_t drawNumber); // "2026-11-DD"

// The index listing the draws, newest first (Shift-JIS, CR LF).
std::string ResultIndexOf(const std::vector<std::int64_t>& drawsNewestFirst);

// A stand-in of the operator's results folder: the index, and the file of
// each draw; every other request is answered 404.
struct OperatorSite {
    ServedPage index;
    std::map<std::int64_t, ServedPage> files;

    PageSource Pages() const;
};

// Draws first..last published: listed in the index and each with its file.
OperatorSite PublishedDraws(std::int64_t first, std::int64_t last);

// The address of the stand-in's folder on the server.
std::string FilesAddress(const ResultsServer& server);

// The request target of a draw's file, "/numbers/csv/A1007123.CSV".
std::string FileTarget(std::int64_t drawNumber);

} // namespace kestrun
