/*
 * Paints the appearance rates as a coloured table with headers and a legend. SetMap stores the map
 * and the marked cells and asks for a repaint; paintEvent then computes one Layout and hands it to
 * the header and legend painters, while the cells are placed through CellRect. The layout is
 * worked out anew from the font and the widget's size and is not cached, so a resize or a new font
 * needs no extra step. CellRect also serves the screen reader's table, so what is drawn and what
 * is reported share the same geometry.
 */
#include "ui/analysis/charts/HeatMapPicture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>

#include "analysis/DigitStatistics.h"
#include "platform/SjisText.h"
#include "ui/analysis/charts/HeatMapAccessible.h"

namespace kestrun {

namespace {

// Light yellow through orange to dark red: the lightness falls all the way,
// so the order of the rates survives a grey print.
constexpr std::array kScaleStops{QColor(255, 255, 204), QColor(253, 141, 60), QColor(128, 0, 38)};
// Above this level the cells are dark enough for white text.
constexpr double kWhiteTextLevel = 0.55;
// Must stay at 2 or more, because the legend divides by one less than this; 5 gives the levels 0,
// 0.25, 0.5, 0.75 and 1.
constexpr int kLegendSteps = 5;

// Adding 0.5 before the cast rounds to the nearest value, as the channels are not negative.
// Halfway between the first two stops, green is 255 - 114 * 0.5 = 198.
QColor Blend(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

// Without a percent sign, unlike the spoken rates; the legend's title gives the unit.
QString RateText(double rate)
{
    return QString::asprintf("%.2f", rate);
}

// A black frame with a white one inside, seen on light and dark cells alike.
void FrameMarkedCell(QPainter& painter, const QRectF& cell)
{
    // A pen is centred on its rectangle, so the inset of 2 with a width of 4 puts the black band
    // from 0 to 4 inside the cell's edge. The white line at 5 covers about 4.25 to 5.75 and so
    // lies just within it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(cell.adjusted(2, 2, -2, -2));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(cell.adjusted(5, 5, -5, -5));
}

} // namespace

struct HeatMapPicture::Layout {
    QRectF cells;
    QRectF legend;
    double rowHeaderWidth;
    double columnHeaderHeight;
};

HeatMapPicture::HeatMapPicture(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(480, 240);
    InstallHeatMapReader();
}

// The accessibility event follows the change of the members, so that a reader asking again finds
// the new map. It is a full reset because the number of rows and columns can change with the map.
void HeatMapPicture::SetMap(std::optional<AppearanceHeatMap> map, std::vector<int> markedCells)
{
    m_map = std::move(map);
    m_markedCells = std::move(markedCells);
    update();
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

bool HeatMapPicture::IsMarked(int cell) const
{
    return std::ranges::find(m_markedCells, cell) != m_markedCells.end();
}

// Stretches the level over the gaps between the stops: 0.75 becomes 1.5, which is halfway from the
// second stop to the third. At level 1 the value is 2, and the cap on the lower stop keeps the
// next index inside the array while the share of 1 still gives the last colour.
QColor HeatMapPicture::LevelColor(double level)
{
    const double clamped = std::clamp(level, 0.0, 1.0) * (kScaleStops.size() - 1);
    const auto lower = std::min(static_cast<std::size_t>(clamped), kScaleStops.size() - 2);
    return Blend(kScaleStops[lower], kScaleStops[lower + 1], clamped - static_cast<double>(lower));
}

// Sizes everything in font heights, so the picture scales with the font. With a height of 16, the
// margin is 16 at the sides and 8 above and below, the column headers take 24 and the legend's
// strip 56, of which the first 8 are a gap. In a widget 240 high that leaves 224 - 24 - 56 = 144
// for the cells, or 36 a row for four positions.
HeatMapPicture::Layout HeatMapPicture::LayoutOf() const
{
    const QFontMetricsF metrics(font());
    const double margin = metrics.height();
    Layout layout{};
    layout.rowHeaderWidth = metrics.horizontalAdvance(QStringLiteral("千の位")) + margin;
    layout.columnHeaderHeight = metrics.height() * 1.5;
    const double legendHeight = metrics.height() * 3.5;
    const QRectF inner = QRectF(rect()).adjusted(margin, margin / 2, -margin, -margin / 2);
    layout.cells = inner.adjusted(layout.rowHeaderWidth, layout.columnHeaderHeight, 0, -legendHeight);
    layout.legend = QRectF(layout.cells.left(), layout.cells.bottom() + metrics.height() * 0.5,
                           layout.cells.width(), legendHeight - metrics.height() * 0.5);
    return layout;
}

int HeatMapPicture::PositionCount() const
{
    return m_map ? StatisticsPositionCount(m_map->game) : 0;
}

// Without a map there is no game to ask, so the labels fall back to those of Numbers4.
QString HeatMapPicture::PositionLabel(int position) const
{
    return FromUtf8(PositionName(m_map ? m_map->game : Game::Numbers4, position));
}

QRectF HeatMapPicture::CellRect(int position, int digit) const
{
    const QRectF cells = LayoutOf().cells;
    const double width = cells.width() / kDigitCount;
    // The floor of 1 avoids a division by zero while no map is set.
    const double height = cells.height() / std::max(1, PositionCount());
    return {cells.left() + width * digit, cells.top() + height * position, width, height};
}

void HeatMapPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The painters below read the map without checking it, so a picture without one ends here as
    // plain white.
    if (!m_map) {
        return;
    }
    const Layout layout = LayoutOf();
    PaintCells(painter);
    PaintHeaders(painter, layout);
    PaintLegend(painter, layout);
}

void HeatMapPicture::PaintCells(QPainter& painter) const
{
    for (int position = 0; position < PositionCount(); ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            const int cell = CellIndex(position, digit);
            const double rate = m_map->rates[static_cast<std::size_t>(cell)];
            const double level = HeatLevel(*m_map, rate);
            const QRectF area = CellRect(position, digit);
            // Pen and brush are set afresh for each cell, because the text and the frame of the
            // cell before have changed them.
            painter.setPen(QPen(Qt::gray, 1));
            painter.setBrush(LevelColor(level));
            painter.drawRect(area);
            painter.setPen(level > kWhiteTextLevel ? Qt::white : Qt::black);
            painter.drawText(area, Qt::AlignCenter, RateText(rate));
            // Drawn after the fill and the text so that neither covers it; the frame lies inside
            // the cell, clear of the neighbours' fills.
            if (IsMarked(cell)) {
                FrameMarkedCell(painter, area);
            }
        }
    }
}

// Takes the columns from row 0 and the rows from digit 0, then steps outwards by the header sizes
// into the room that LayoutOf left above and beside the cells.
void HeatMapPicture::PaintHeaders(QPainter& painter, const Layout& layout) const
{
    painter.setPen(Qt::black);
    for (int digit = 0; digit < kDigitCount; ++digit) {
        const QRectF cell = CellRect(0, digit);
        painter.drawText(QRectF(cell.left(), cell.top() - layout.columnHeaderHeight, cell.width(),
                                layout.columnHeaderHeight),
                         Qt::AlignCenter, QString::number(digit));
    }
    for (int position = 0; position < PositionCount(); ++position) {
        const QRectF cell = CellRect(position, 0);
        painter.drawText(
            QRectF(cell.left() - layout.rowHeaderWidth, cell.top(), layout.rowHeaderWidth, cell.height()),
            Qt::AlignVCenter | Qt::AlignLeft, PositionLabel(position));
    }
}

// The scale as steps from the lowest to the highest rate, each with its
// rate, then a sample of the frame of the predicted cells.
void HeatMapPicture::PaintLegend(QPainter& painter, const Layout& layout) const
{
    const QFontMetricsF metrics(font());
    const QRectF legend = layout.legend;
    const double lineHeight = metrics.height() * 1.4;
    const QString title = QStringLiteral("出現率(%)");
    painter.setPen(Qt::black);
    const double titleWidth = metrics.horizontalAdvance(title) + metrics.height();
    painter.drawText(QRectF(legend.left(), legend.top(), titleWidth, lineHeight), Qt::AlignVCenter, title);
    // The steps share 60 percent of the legend's width, which leaves room for the title on their
    // left.
    const double stepWidth = legend.width() * 0.6 / kLegendSteps;
    for (int step = 0; step < kLegendSteps; ++step) {
        const double level = static_cast<double>(step) / (kLegendSteps - 1);
        // Runs evenly from the lowest to the highest rate: for 8 and 12 the boxes read 8.00, 9.00,
        // 10.00, 11.00 and 12.00. The colour comes straight from the level, so the full scale
        // appears even when both rates are equal.
        const double rate = m_map->lowest + (m_map->highest - m_map->lowest) * level;
        const QRectF box(legend.left() + titleWidth + stepWidth * step, legend.top(), stepWidth, lineHeight);
        painter.setPen(QPen(Qt::gray, 1));
        painter.setBrush(LevelColor(level));
        painter.drawRect(box);
        painter.setPen(level > kWhiteTextLevel ? Qt::white : Qt::black);
        painter.drawText(box, Qt::AlignCenter, RateText(rate));
    }
    // Starts 1.2 lines down, which puts the sample on a row of its own under the steps.
    const QRectF sample(legend.left() + titleWidth, legend.top() + lineHeight * 1.2, lineHeight * 1.6,
                        lineHeight);
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(LevelColor(0.0));
    painter.drawRect(sample);
    FrameMarkedCell(painter, sample);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(sample.right() + metrics.height() / 2, sample.top(), legend.width(), lineHeight),
                     Qt::AlignVCenter, QStringLiteral("前回の数字予想で選んだ数字"));
}

} // namespace kestrun
