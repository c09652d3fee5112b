#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/DownloadError.h"
#include "database/ResultDownload.h"
#include "database/ResultFile.h"

namespace kestrun {

// The files address as the base the file names follow: an empty setting or
// one that is not an http:// or https:// address is refused; a "/" is put
// at its end when missing.
std::expected<std::string, DownloadError> FilesBaseAddress(std::string_view address);

// "A1007123.CSV": the draw number with at least four digits.
std::string ResultFileName(std::int64_t drawNumber);

// The index of recent draws, in the order listed (the newest first).
std::expected<std::vector<IndexedDraw>, DownloadError> DownloadResultIndex(const DownloadOptions& options);

// The file of one draw, read whole: any status but 200, a transfer that
// fails, a file that is not a results file or one without a section of each
// of `games` fails, with a message naming the reason and, on its second
// line, the address. A missing file (404) is DrawNotFound.
std::expected<PublishedDraw, DownloadError>
DownloadPublishedDraw(std::int64_t drawNumber, const DownloadOptions& options, std::span<const Game> games);

// The game's draw as the judging area and the history take it: the winning
// number, the prize texts ("1,008,000", "該当なし" where nobody won, empty
// where not known) and the details.
DrawResult DrawResultOf(const PublishedDraw& draw, Game game);

// The download job's files variant: options.game's result of the draw whose
// number is the leading integer of drawNumber; the result is written only
// when the file was read.
std::expected<void, DownloadError> DownloadResultFile(std::string_view drawNumber,
                                                      const DownloadOptions& options, DrawResult& result);

} // namespace kestrun
