#include "ui/BalanceChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ChartSummary.h"

namespace kestrun {

namespace {

constexpr double kEmptyScaleTop = 1000.0;

QLineSeries* SeriesOf(const QString& name, const QList<QPointF>& points)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->replace(points);
    return series;
}

// A pale fill, so the lines in front stay readable.
QAreaSeries* AreaOf(const BalanceBand& band)
{
    QLineSeries* high = SeriesOf({}, band.high);
    QLineSeries* low = SeriesOf({}, band.low);
    auto* area = new QAreaSeries(high, low);
    // The area does not own its edges.
    high->setParent(area);
    low->setParent(area);
    area->setName(band.name);
    QColor fill(Qt::gray);
    fill.setAlpha(70);
    area->setBrush(fill);
    area->setPen(Qt::NoPen);
    return area;
}

// Ticks on whole draws only, a few of them: a scale of two draws would
// otherwise label its fractions with the same draw again.
void ShowWholeDraws(QValueAxis& axis, double first, double last)
{
    constexpr double kMostTicks = 6.0;
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(first);
    axis.setTickInterval(std::max(1.0, std::ceil((last - first) / kMostTicks)));
}

void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* xAxis, QValueAxis* yAxis)
{
    chart.addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
}

} // namespace

BalanceChart::BalanceChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    InstallChartReader();
    Show({});
}

void BalanceChart::Show(const std::vector<BalanceLine>& lines, const std::optional<BalanceBand>& band)
{
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    // Beside the plot rather than under it: the window's chart is low, and
    // the upright axis title needs the height.
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* xAxis = new QValueAxis;
    xAxis->setLabelFormat(QStringLiteral("%d"));
    xAxis->setTitleText(QStringLiteral("開催回"));
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat(QStringLiteral("%'.0f")); // yen with thousands separators
    yAxis->setTitleText(QStringLiteral("収支（円）"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    std::vector<const QList<QPointF>*> scaled;
    if (band && !band->high.isEmpty()) {
        Attach(*chart, AreaOf(*band), xAxis, yAxis);
        scaled = {&band->low, &band->high};
    }
    for (const BalanceLine& line : lines) {
        Attach(*chart, SeriesOf(line.name, line.points), xAxis, yAxis);
        scaled.push_back(&line.points);
    }
    const bool empty = std::ranges::all_of(scaled, [](const auto* points) { return points->isEmpty(); });
    if (empty) {
        // A plain scale. The chart leaves the upright title only the room its
        // widest label takes, and "0" and "1" take less than the title's line.
        xAxis->setTickCount(2);
        yAxis->setRange(0.0, kEmptyScaleTop);
        yAxis->setTickCount(3);
    } else {
        double first = std::numeric_limits<double>::max();
        double last = std::numeric_limits<double>::lowest();
        double low = 0.0;
        double high = 0.0;
        for (const auto* points : scaled) {
            for (const QPointF& point : *points) {
                first = std::min(first, point.x());
                last = std::max(last, point.x());
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
        }
        xAxis->setRange(first, std::max(last, first + 1));
        ShowWholeDraws(*xAxis, first, std::max(last, first + 1));
        yAxis->setRange(low, std::max(high, low + 1));
        yAxis->applyNiceNumbers();
    }
    // The view owns the chart it shows and deletes the one it replaces.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
    DescribeChart(*this);
}

} // namespace kestrun
