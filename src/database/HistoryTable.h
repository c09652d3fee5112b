#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Game.h"
#include "core/text/TypedText.h"
#include "database/DrawDetails.h"

namespace kestrun {

// One draw as a history file gives it.
struct HistoryRow {
    std::size_t line = 0;      // the header is line 1
    std::string drawNumber;    // ASCII decimal without leading zeros
    std::string winningNumber; // the game's count of ASCII digits
    DrawDetails details;
};

struct UnreadableRow {
    std::size_t line = 0;
    SjisMessage reason;
};

struct HistoryTable {
    std::vector<HistoryRow> rows; // in the file's order, duplicates kept
    std::vector<UnreadableRow> unreadable;
};

// Reads a history file of `game`: UTF-8 (with or without a byte-order mark)
// or Shift-JIS, comma- or tab-separated, quoted fields, its columns found by
// the names of the header (English or Japanese); only the game's digits and
// prize categories are read. Fails, with the reason, when the bytes are no
// text, the header names no draw number and no winning number, or its
// columns are plainly the other game's; rows that cannot be read are listed
// with their reasons.
std::expected<HistoryTable, SjisMessage> ReadHistoryTable(std::string_view bytes, Game game = Game::Numbers4);

// A prize as a history file or a result page writes it (UTF-8): digits with
// or without thousands separators and a trailing "円", "該当なし" for no
// winners (0 yen), empty for not known; nothing when it is none of these.
std::optional<std::optional<std::int64_t>> ReadPrizeText(std::string_view text);

// The rows of `game` as a history file in the common English layout: UTF-8
// with a byte-order mark, comma-separated, LF line ends, unknown fields
// empty; the winners and sales columns follow the prizes only when a row
// knows one.
Utf8Text HistoryFileText(const std::vector<HistoryRow>& rows, Game game = Game::Numbers4);

} // namespace kestrun
