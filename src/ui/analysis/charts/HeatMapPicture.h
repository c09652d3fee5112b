// HeatMapPicture: the heat map of the appearance rates.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

#include "analysis/ChartSeries.h"

namespace kestrun {

// The cells of the map's game as a table (40, or 30 for ナンバーズ3), one
// row per position and one column per digit,
// each filled by its appearance rate on a scale from the lowest to the
// highest rate and showing the rate; a legend under it explains the scale
// and the frame of the cells the last number prediction picked. The scale
// runs from light to dark, so it reads in grey print as well.
class HeatMapPicture final : public QWidget
{
    Q_OBJECT

public:
    explicit HeatMapPicture(QWidget* parent);

    // Nothing shows a blank picture.
    void SetMap(std::optional<AppearanceHeatMap> map, std::vector<int> markedCells);
    const std::optional<AppearanceHeatMap>& Map() const { return m_map; }
    // Whether the last number prediction picked the cell.
    bool IsMarked(int cell) const;
    // The map's rows: a row per position of its game, none without a map.
    int PositionCount() const;
    // A row's name: "千の位" …, or from "百の位" for ナンバーズ3.
    QString PositionLabel(int position) const;

    // The colour of a level of the scale, 0 (lowest rate) to 1 (highest).
    static QColor LevelColor(double level);
    // Where a cell is drawn in a picture of the widget's size.
    QRectF CellRect(int position, int digit) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;
    Layout LayoutOf() const;
    void PaintCells(QPainter& painter) const;
    void PaintHeaders(QPainter& painter, const Layout& layout) const;
    void PaintLegend(QPainter& painter, const Layout& layout) const;

    std::optional<AppearanceHeatMap> m_map;
    std::vector<int> m_markedCells;
};

} // namespace kestrun
