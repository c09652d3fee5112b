/*
 * Describes a heat map to assistive technology as a table. Qt calls the installed factory with an
 * object; for a heat map it builds a TableReading, a set of callbacks that look into the widget
 * when they are called rather than copy its data. They hold a reference to the picture, so they
 * must not be called after it is gone.
 */
#include "ui/analysis/charts/HeatMapAccessible.h"

#include <QAccessible>

#include <cstddef>

#include "core/DigitGrid.h"
#include "platform/AccessibleTable.h"
#include "ui/analysis/charts/HeatMapPicture.h"

namespace kestrun {
namespace {

// "千の位 3", as the digit grid's cells are heard.
QString SpokenCell(const HeatMapPicture& picture, int position, int digit)
{
    return picture.PositionLabel(position) + QLatin1Char(' ') + QString::number(digit);
}

QString RateText(double rate)
{
    return QString::asprintf("%.2f%%", rate);
}

// Reads the optional map without checking it, so there must be one; without a map the table
// reports no rows and no columns.
double RateOf(const HeatMapPicture& picture, int position, int digit)
{
    return picture.Map()->rates[static_cast<std::size_t>(CellIndex(position, digit))];
}

// Finds both extremes in one pass, starting from cell 0. The comparisons are strict, so among
// equal rates the first cell is named. An index splits back into row and digit by kDigitCount:
// cell 23 is row 2, digit 3.
QString Summary(const HeatMapPicture& picture)
{
    const auto& map = picture.Map();
    if (!map) {
        return QStringLiteral("分析結果なし");
    }
    std::size_t highest = 0;
    std::size_t lowest = 0;
    const auto cells = static_cast<std::size_t>(picture.PositionCount() * kDigitCount);
    for (std::size_t cell = 1; cell < cells; ++cell) {
        highest = map->rates[cell] > map->rates[highest] ? cell : highest;
        lowest = map->rates[cell] < map->rates[lowest] ? cell : lowest;
    }
    const auto name = [&picture](std::size_t cell) {
        const int index = static_cast<int>(cell);
        return SpokenCell(picture, index / kDigitCount, index % kDigitCount);
    };
    // One call with four arguments fills the placeholders in a single pass, so the percent signs
    // inside the rates are not taken for placeholders.
    return QStringLiteral("位ごと数字ごとの出現率。最高 %1 %2、最低 %3 %4")
        .arg(name(highest), RateText(map->rates[highest]), name(lowest), RateText(map->rates[lowest]));
}

// A row per position and a column per digit, read from the map shown.
TableReading HeatMapReading(const HeatMapPicture& picture)
{
    const auto shown = [&picture] { return picture.Map().has_value(); };
    TableReading reading;
    reading.rowCount = [&picture] { return picture.PositionCount(); };
    // Captures the local lambda by copy, since a reference to it would dangle once this function
    // returns.
    reading.columnCount = [shown] { return shown() ? kDigitCount : 0; };
    reading.rowHeader = [&picture](int row) { return picture.PositionLabel(row); };
    reading.columnHeader = [](int column) { return QString::number(column); };
    reading.cellName = [&picture](int row, int column) {
        return SpokenCell(picture, row, column) + QStringLiteral("：") +
               RateText(RateOf(picture, row, column)) +
               (picture.IsMarked(CellIndex(row, column)) ? QStringLiteral("（前回の数字予想で選んだ数字）")
                                                         : QString());
    };
    reading.cellValue = [&picture](int row, int column) { return RateText(RateOf(picture, row, column)); };
    reading.cellRect = [&picture](int row, int column) {
        return picture.CellRect(row, column).toAlignedRect();
    };
    reading.name = [] { return QStringLiteral("出現率のヒートマップ"); };
    reading.description = [&picture] { return Summary(picture); };
    return reading;
}

// Qt offers objects of other classes too; the null result tells it that this factory does not
// handle them.
QAccessibleInterface* HeatMapFactory(const QString&, QObject* object)
{
    auto* map = qobject_cast<HeatMapPicture*>(object);
    return map != nullptr ? NewAccessibleTable(*map, HeatMapReading(*map)) : nullptr;
}

} // namespace

void InstallHeatMapReader()
{
    // Qt keeps a factory once, however often it is given.
    QAccessible::installFactory(HeatMapFactory);
}

} // namespace kestrun
