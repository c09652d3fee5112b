#include "printing/MarkSheetLayout.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr int kLineSpacing = 210;
constexpr int kRulerLength = 2000; // 200 mm
constexpr int kTickWidth = 2;
constexpr std::int64_t kMaxReach = 10000; // a metre from the origin

std::unexpected<MarkSheetError> SettingsOutOfRange()
{
    return Fail(MarkSheetErrorCode::SettingsOutOfRange, Sjis("印刷設定が範囲外のため印刷できません。"));
}

bool WithinDialogRanges(const CKestrunDoc& doc)
{
    const auto within = [](std::int32_t value, std::int32_t low, std::int32_t high) {
        return value >= low && value <= high;
    };
    return within(doc.SheetOrientation(), 0, 1) &&
           within(doc.PrintOffsetX(), -kMaxPrintOffsetX, kMaxPrintOffsetX) &&
           within(doc.PrintOffsetY(), -kMaxPrintOffsetY, kMaxPrintOffsetY) &&
           within(doc.MultipleCount(), kMinMarkedCount, kMaxMarkedCount) &&
           within(doc.ContinuationCount(), kMinMarkedCount, kMaxMarkedCount);
}

// A mark before it is known to lie on the paper. Any int32 settings and
// digits give values far inside 64 bits.
struct WideRect {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool WithinReach() const
    {
        return std::ranges::all_of(std::array{left, top, right, bottom},
                                   [](std::int64_t edge) { return edge >= -kMaxReach && edge <= kMaxReach; });
    }
    MarkRect Narrowed() const
    {
        return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    }
};

// The geometry both orientations share: the column pitch P, the digit-row
// pitch D, and the offsets.
struct Geometry {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t positionAdjust;
    std::int64_t columnPitch;
    double rowPitch;
    bool upright; // "縦": the sheet lies turned by a quarter

    explicit Geometry(const CKestrunDoc& doc)
        : x0(doc.PrintOffsetX()), y0(doc.PrintOffsetY()), positionAdjust(doc.PositionPitchAdjust()),
          columnPitch(35 + positionAdjust), rowPitch(63.3 + doc.DigitPitchAdjust()),
          upright(doc.SheetOrientation() == 0)
    {
    }

    // Along the digit rows: the row's edges of the mark (truncated as the
    // printer's integer coordinates require).
    std::int64_t RowEdge(std::int64_t row, double base) const
    {
        const double along = static_cast<double>(row) * rowPitch;
        return upright ? static_cast<std::int64_t>(base - along - static_cast<double>(y0))
                       : -static_cast<std::int64_t>(static_cast<double>(y0) + along + base);
    }

    // A mark whose column edge starts at `along` (measured the way the columns
    // advance, before the offset X0) in the given row.
    WideRect Mark(std::int64_t along, std::int64_t row) const
    {
        if (upright) {
            return {RowEdge(row, 580), -(x0 + along), RowEdge(row, 620), -(x0 + along + 10)};
        }
        return {x0 + along, RowEdge(row, 150), x0 + along + 10, RowEdge(row, 190)};
    }
};

// The card of each game: its digit columns from c = 0, one per position
// (千 百 十 一, or 百 十 一), then the column of the play-type marks. No
// measurement of the ナンバーズ3 card is published; its columns follow the
// ナンバーズ4 card's pitch, and the print settings' offsets and pitches
// adjust both alike.
struct Card {
    int playTypeColumn;
    std::span<const PlayType> playTypes;
};

Card CardOf(Game game)
{
    return {GameDigits(game).count, PlayTypesOf(game)};
}

// The row of a play type's mark in the play-type column.
int PlayTypeRow(PlayType playType)
{
    switch (playType) {
    case PlayType::Box:
        return 3;
    case PlayType::Set:
        return 5;
    case PlayType::Mini:
        return 7;
    case PlayType::Straight:
        break;
    }
    return 1;
}

// The offsets are within the dialog's ranges here, so every position fits.
std::vector<IndexText> IndexTexts(const Geometry& g, int page)
{
    const SjisText texts[] = {
        {Format("%d Page", page)},
        {Format("No.%05d", kLinesPerSheet * (page - 1) + 1)},
        {Format(" - %05d", kLinesPerSheet * page)},
    };
    const auto x0 = static_cast<std::int32_t>(g.x0);
    const auto y0 = static_cast<std::int32_t>(g.y0);
    std::vector<IndexText> index;
    for (int i = 0; i < 3; ++i) {
        if (g.upright) {
            index.push_back({700 - 40 * i - y0, -x0 - 80, texts[i]});
        } else {
            index.push_back({x0 + 70, -y0 - 70 - 40 * i, texts[i]});
        }
    }
    return index;
}

// Where a column's marks start, measured the way the columns advance and
// before the offset X0.
struct ColumnStarts {
    const Geometry& g;

    // The upright sheet's columns start 15 units further along.
    std::int64_t First() const { return g.upright ? 385 : 370; }
    std::int64_t Line(int slot, int column) const
    {
        return column * g.columnPitch + kLineSpacing * slot + First();
    }
    std::int64_t MultipleCount() const { return g.positionAdjust + First() + 1085; }
    std::int64_t ContinuationCount() const { return 2 * g.positionAdjust + First() + 1120; }
};

// The marks of the page: five per line on it, then the count marks.
std::vector<WideRect> PageMarks(const CKestrunDoc& doc, const Geometry& g, int page)
{
    const ColumnStarts starts{g};
    std::vector<WideRect> marks;
    for (int slot = 0; slot < kLinesPerSheet; ++slot) {
        const std::size_t line = static_cast<std::size_t>(kLinesPerSheet * (page - 1) + slot);
        if (line >= doc.Lines().Size()) {
            break;
        }
        // A ミニ line marks only the columns of its two digits.
        const auto& digits = doc.Lines()[line].digits;
        const DigitSpan marked = doc.LineDigits();
        for (int column = marked.first; column < marked.End(); ++column) {
            marks.push_back(g.Mark(starts.Line(slot, column), digits[static_cast<std::size_t>(column)]));
        }
        marks.push_back(
            g.Mark(starts.Line(slot, CardOf(doc.Game()).playTypeColumn), PlayTypeRow(doc.PlayType())));
    }
    if (doc.PrintMultiple() != 0) {
        marks.push_back(g.Mark(starts.MultipleCount(), std::int64_t{doc.MultipleCount()} - 1));
    }
    if (doc.PrintContinuation() != 0) {
        marks.push_back(g.Mark(starts.ContinuationCount(), std::int64_t{doc.ContinuationCount()} - 1));
    }
    return marks;
}

} // namespace

int MarkSheetPageCount(std::size_t lineCount)
{
    return static_cast<int>((lineCount + kLinesPerSheet - 1) / kLinesPerSheet);
}

IndexFont MarkSheetIndexFont(const CKestrunDoc& doc)
{
    IndexFont font;
    // On the upright sheet the texts run down the page from their reference
    // points near its top; turned the other way they would run off it.
    font.escapement = doc.SheetOrientation() == 0 ? 2700 : 0;
    return font;
}

std::vector<MarkRect> MarkSheetGrid(Game game, std::int32_t sheetOrientation)
{
    const Card card = CardOf(game);
    CKestrunDoc nominal;
    PrintSettings print = nominal.StoredPrintSettings();
    print.sheetOrientation = sheetOrientation;
    nominal.SetStoredPrintSettings(print);
    const Geometry g(nominal);
    const ColumnStarts starts{g};
    std::vector<MarkRect> grid;
    const auto add = [&](std::int64_t along, int row) { grid.push_back(g.Mark(along, row).Narrowed()); };
    for (int slot = 0; slot < kLinesPerSheet; ++slot) {
        for (int column = 0; column < card.playTypeColumn; ++column) {
            for (int digit = 0; digit <= 9; ++digit) {
                add(starts.Line(slot, column), digit);
            }
        }
        for (const PlayType playType : card.playTypes) {
            add(starts.Line(slot, card.playTypeColumn), PlayTypeRow(playType));
        }
    }
    for (int count = kMinMarkedCount; count <= kMaxMarkedCount; ++count) {
        add(starts.MultipleCount(), count - 1);
        add(starts.ContinuationCount(), count - 1);
    }
    return grid;
}

std::expected<MarkSheetPage, MarkSheetError> LayoutMarkSheetPage(const CKestrunDoc& doc, int page)
{
    if (!WithinDialogRanges(doc)) {
        return SettingsOutOfRange();
    }
    const Geometry g(doc);
    MarkSheetPage layout;
    layout.number = page;
    for (const WideRect& mark : PageMarks(doc, g, page)) {
        if (!mark.WithinReach()) {
            return SettingsOutOfRange();
        }
        layout.marks.push_back(mark.Narrowed());
    }
    if (doc.PrintIndex() != 0) {
        layout.index = IndexTexts(g, page);
    }
    return layout;
}

namespace {

// 2 mm for a millimetre, 4 mm every 5 mm, 6 mm every centimetre.
int TickLength(int millimetre)
{
    if (millimetre % 10 == 0) {
        return 60;
    }
    return millimetre % 5 == 0 ? 40 : 20;
}

// Ticks down from the top edge along x, and in from the left edge along y.
std::vector<MarkRect> Rulers()
{
    std::vector<MarkRect> ticks;
    for (int millimetre = 0; millimetre * 10 <= kRulerLength; ++millimetre) {
        const int at = millimetre * 10;
        ticks.push_back({at, 0, at + kTickWidth, -TickLength(millimetre)});
        ticks.push_back({0, -at, TickLength(millimetre), -(at + kTickWidth)});
    }
    return ticks;
}

} // namespace

std::expected<MarkSheetPage, MarkSheetError> LayoutTestPage(const CKestrunDoc& doc)
{
    CKestrunDoc zeros = doc;
    PrintSettings print = doc.StoredPrintSettings();
    print.printMultiple = 0;
    print.printContinuation = 0;
    print.printIndex = 0;
    zeros.SetStoredPrintSettings(print);
    zeros.SetPlayType(PlayType::Straight);
    zeros.SetLines(PatternList{NumberPattern{}});
    auto page = LayoutMarkSheetPage(zeros, 1);
    if (page) {
        const std::vector<MarkRect> rulers = Rulers();
        page->marks.insert(page->marks.end(), rulers.begin(), rulers.end());
    }
    return page;
}

std::expected<std::vector<MarkSheetPage>, MarkSheetError> LayoutMarkSheets(const CKestrunDoc& doc,
                                                                           int fromPage, int toPage)
{
    const int pages = MarkSheetPageCount(doc.Lines().Size());
    std::vector<MarkSheetPage> layouts;
    for (int page = std::max(fromPage, 1); page <= std::min(toPage, pages); ++page) {
        auto layout = LayoutMarkSheetPage(doc, page);
        if (!layout) {
            return std::unexpected(layout.error());
        }
        layouts.push_back(std::move(*layout));
    }
    return layouts;
}

} // namespace kestrun
