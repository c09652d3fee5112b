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
#include "core/Judging.h"

namespace kestrun {

// The operator's current results files: an index of recent draws
// (numbers.csv) and one CSV file per draw (A100NNNN.CSV), Shift-JIS with
// CR LF line ends.

// A draw file is some hundred bytes; anything this large is not one.
inline constexpr std::size_t kLargestResultFile = 64 * 1024;

// One draw the index lists.
struct IndexedDraw {
    std::int64_t drawNumber = 0;
    std::string date; // "YYYY-MM-DD"

    friend bool operator==(const IndexedDraw&, const IndexedDraw&) = default;
};

// Reads the index: the draws of its title lines, in the order listed (the
// newest first). Lines it does not know are passed over. Fails with the
// reason when no title line can be read.
std::expected<std::vector<IndexedDraw>, SjisMessage> ReadResultIndex(std::string_view bytes);

// One prize category as a draw file gives it; nullopt where its line is
// missing or cannot be read. "該当なし" reads as 0 winners and a prize of 0.
struct CategoryResult {
    std::optional<std::int64_t> winners;
    std::optional<std::int64_t> prize; // yen per unit

    friend bool operator==(const CategoryResult&, const CategoryResult&) = default;
};

// One game's section of a draw file.
struct PublishedGame {
    std::string winningNumber;                // the game's ASCII digits; empty: no section
    PerCategory<CategoryResult> categories{}; // the game's categories, straight first
    std::optional<std::int64_t> sales;        // yen

    friend bool operator==(const PublishedGame&, const PublishedGame&) = default;
};

// A draw file: both games drawn that evening.
struct PublishedDraw {
    std::int64_t drawNumber = 0;
    std::string date; // "YYYY-MM-DD"
    PublishedGame numbers4;
    PublishedGame numbers3;

    const PublishedGame& Of(Game game) const { return game == Game::Numbers3 ? numbers3 : numbers4; }

    friend bool operator==(const PublishedDraw&, const PublishedDraw&) = default;
};

// Reads the file of draw `drawNumber`. A file larger than
// kLargestResultFile, one without a readable ナンバーズ４ section, one whose
// sections are out of order or mixed up, one whose winning numbers are not
// four and three ASCII digits, or one whose title names another draw is not
// a results file: it fails with the reason (Shift-JIS), and nothing of it,
// of either game, is to be stored. A file may lack the ナンバーズ３ section.
std::expected<PublishedDraw, SjisMessage> ReadResultFile(std::string_view bytes, std::int64_t drawNumber);

// "令和8年11月26日" as "2026-11-26": 令和 N is 2018 + N, 平成 N is 1988 + N,
// 元年 is year 1; nullopt for anything else.
std::optional<std::string> ReadEraDate(std::string_view utf8);

} // namespace kestrun
