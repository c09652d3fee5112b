#include "printing/MarkSheetLayout.h"

#include <algorithm>

#include "core/text/Format.h"

namespace kestrun {

namespace {

constexpr int kPlayTypeColumn = 4;
constexpr int kLineSpacing = 210;

// The geometry both orientations share: the column pitch P, the digit-row
// pitch D, and the offsets.
struct Geometry {
    std::int32_t x0;
    std::int32_t y0;
    std::int32_t positionAdjust;
    std::int32_t columnPitch;
    double rowPitch;
    bool upright; // "縦": the sheet lies turned by a quarter

    explicit Geometry(const CKestrunDoc& doc)
        : x0(doc.m_printOffsetX), y0(doc.m_printOffsetY), positionAdjust(doc.m_positionPitchAdjust),
          columnPitch(35 + doc.m_positionPitchAdjust), rowPitch(63.3 + doc.m_digitPitchAdjust),
          upright(doc.m_sheetOrientation == 0)
    {
    }

    // Along the digit rows: the row's edges of the mark (truncated as the
    // printer's integer coordinates require).
    std::int32_t RowEdge(int row, double base) const
    {
        return upright ? static_cast<std::int32_t>(base - row * rowPitch - y0)
                       : -static_cast<std::int32_t>(y0 + row * rowPitch + base);
    }

    // A mark whose column edge starts at `along` (measured the way the columns
    // advance, before the offset X0) in the given row.
    MarkRect Mark(std::int32_t along, int row) const
    {
        if (upright) {
            return {RowEdge(row, 580), -(x0 + along), RowEdge(row, 620), -(x0 + along + 10)};
        }
        return {x0 + along, RowEdge(row, 150), x0 + along + 10, RowEdge(row, 190)};
    }
};

int PlayTypeRow(PlayType playType)
{
    switch (playType) {
    case PlayType::Box:
        return 3;
    case PlayType::Set:
        return 5;
    case PlayType::Straight:
        break;
    }
    return 1;
}

std::vector<IndexText> IndexTexts(const Geometry& g, int page)
{
    const std::string texts[] = {
        Format("%d Page", page),
        Format("No.%05d", kLinesPerSheet * (page - 1) + 1),
        Format(" - %05d", kLinesPerSheet * page),
    };
    std::vector<IndexText> index;
    for (int i = 0; i < 3; ++i) {
        if (g.upright) {
            index.push_back({700 - 40 * i - g.y0, -g.x0 - 80, texts[i]});
        } else {
            index.push_back({g.x0 + 70, -g.y0 - 70 - 40 * i, texts[i]});
        }
    }
    return index;
}

} // namespace

int MarkSheetPageCount(std::size_t lineCount)
{
    return static_cast<int>((lineCount + kLinesPerSheet - 1) / kLinesPerSheet);
}

IndexFont MarkSheetIndexFont(const CKestrunDoc& doc)
{
    IndexFont font;
    font.escapement = doc.m_sheetOrientation == 0 ? 900 : 0;
    return font;
}

MarkSheetPage LayoutMarkSheetPage(const CKestrunDoc& doc, int page)
{
    const Geometry g(doc);
    // The upright sheet's columns start 15 units further along.
    const std::int32_t columnStart = g.upright ? 385 : 370;
    MarkSheetPage layout;
    layout.number = page;
    for (int slot = 0; slot < kLinesPerSheet; ++slot) {
        const std::size_t line = static_cast<std::size_t>(kLinesPerSheet * (page - 1) + slot);
        if (line >= doc.m_lines.Size()) {
            break;
        }
        const auto along = [&](int column) { return column * g.columnPitch + kLineSpacing * slot + columnStart; };
        const auto& digits = doc.m_lines[line].digits;
        for (int column = 0; column < kPositionCount; ++column) {
            layout.marks.push_back(g.Mark(along(column), digits[static_cast<std::size_t>(column)]));
        }
        layout.marks.push_back(g.Mark(along(kPlayTypeColumn), PlayTypeRow(doc.m_playType)));
    }
    if (doc.m_printMultiple != 0) {
        layout.marks.push_back(g.Mark(g.positionAdjust + columnStart + 1085, doc.m_multipleCount - 1));
    }
    if (doc.m_printContinuation != 0) {
        layout.marks.push_back(g.Mark(2 * g.positionAdjust + columnStart + 1120, doc.m_continuationCount - 1));
    }
    if (doc.m_printIndex != 0) {
        layout.index = IndexTexts(g, page);
    }
    return layout;
}

std::vector<MarkSheetPage> LayoutMarkSheets(const CKestrunDoc& doc, int fromPage, int toPage)
{
    const int pages = MarkSheetPageCount(doc.m_lines.Size());
    std::vector<MarkSheetPage> layouts;
    for (int page = std::max(fromPage, 1); page <= std::min(toPage, pages); ++page) {
        layouts.push_back(LayoutMarkSheetPage(doc, page));
    }
    return layouts;
}

} // namespace kestrun
