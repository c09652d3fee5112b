#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/text/TypedText.h"
#include "document/KestrunDoc.h"

namespace kestrun {

// Everything here is in printer units of 0.1 mm with y growing upwards and
// the origin at the top-left corner of the printable area, so y <= 0 on the
// page.

inline constexpr int kLinesPerSheet = 5;

// A filled mark.
struct MarkRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const MarkRect&, const MarkRect&) = default;
};

// One text of the index, drawn at its reference point with the index font.
struct IndexText {
    std::int32_t x = 0;
    std::int32_t y = 0;
    SjisText text;

    friend bool operator==(const IndexText&, const IndexText&) = default;
};

// The font of the index texts: turned to run upwards on an upright sheet.
struct IndexFont {
    std::string face = "Arial";
    std::int32_t height = 40;
    std::int32_t escapement = 0; // tenths of a degree, counter-clockwise
};

struct MarkSheetPage {
    int number = 0; // 1-based
    std::vector<MarkRect> marks;
    std::vector<IndexText> index; // empty when the index is not printed
};

// Why a plan is not printed.
enum class MarkSheetErrorCode {
    SettingsOutOfRange, // print settings the settings dialog cannot give
};

using MarkSheetError = Error<MarkSheetErrorCode>;

// ⌈lines / 5⌉.
int MarkSheetPageCount(std::size_t lineCount);

IndexFont MarkSheetIndexFont(const CKestrunDoc& doc);

// Every place a mark can stand on the game's sheet of the orientation (0 "縦",
// 1 "横") with no offset and no pitch adjustment: each digit row of the digit
// columns and the rows of the game's play types in every slot, and the rows
// of counts 2 to 10 in both count columns. A preview shows it behind the
// marks.
std::vector<MarkRect> MarkSheetGrid(Game game, std::int32_t sheetOrientation);

// The layout of one page (1..MarkSheetPageCount) of the plan's game: one mark
// per digit of every line on it (four, three, or two for ミニ) and its
// play-type mark, the count marks if enabled, and the index if enabled.
// A plan read from a file may hold print settings the settings dialog cannot
// produce: an orientation other than 0 or 1, offsets beyond ±2000 (X) or
// ±3000 (Y), counts outside 2-10, or pitch adjustments that put a mark more
// than a metre from the origin. Such a plan is refused with
// "印刷設定が範囲外のため印刷できません。" rather than printed off the sheet.
std::expected<MarkSheetPage, MarkSheetError> LayoutMarkSheetPage(const CKestrunDoc& doc, int page);

// The page that checks the layout against a real card before the first real
// print: one line of 0s bought as ストレート on the plan's game and print
// settings (no count marks, no index), and a ruler along the top and left
// edges of the printable area, where the offsets do not move it: a tick
// every 1 mm, longer every 5 mm and longer again every 10 mm, 200 mm long.
// Refused as a page is.
std::expected<MarkSheetPage, MarkSheetError> LayoutTestPage(const CKestrunDoc& doc);

// The pages from..to, each clamped to the pages there are; refused as a
// page is.
std::expected<std::vector<MarkSheetPage>, MarkSheetError> LayoutMarkSheets(const CKestrunDoc& doc,
                                                                           int fromPage, int toPage);

} // namespace kestrun
