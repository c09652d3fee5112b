#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    std::string text;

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

// ⌈lines / 5⌉.
int MarkSheetPageCount(std::size_t lineCount);

IndexFont MarkSheetIndexFont(const CKestrunDoc& doc);

// The layout of one page (1..MarkSheetPageCount): the five marks of every
// line on it, the count marks if enabled, and the index if enabled.
MarkSheetPage LayoutMarkSheetPage(const CKestrunDoc& doc, int page);

// The pages from..to, each clamped to the pages there are.
std::vector<MarkSheetPage> LayoutMarkSheets(const CKestrunDoc& doc, int fromPage, int toPage);

} // namespace kestrun
