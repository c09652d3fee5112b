#include "ui/ChartSummary.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QXYSeries>

#include <cmath>
#include <functional>

namespace kestrun {
namespace {

QString Number(double value)
{
    return QLocale(QLocale::Japanese).toString(value, 'f', value == std::floor(value) ? 0 : 2);
}

// The series' highest and lowest of `count` values, each with where it
// stands; its name alone when all are one value.
QString Extremes(const QString& name, int count, const std::function<double(int)>& value,
                 const std::function<QString(int)>& where)
{
    if (count == 0) {
        return name + QStringLiteral("：値なし");
    }
    int highest = 0;
    int lowest = 0;
    for (int k = 1; k < count; ++k) {
        highest = value(k) > value(highest) ? k : highest;
        lowest = value(k) < value(lowest) ? k : lowest;
    }
    if (value(highest) == value(lowest)) {
        return name;
    }
    return QStringLiteral("%1：最高 %2（%3）、最低 %4（%5）")
        .arg(name, Number(value(highest)), where(highest), Number(value(lowest)), where(lowest));
}

QString AxisTitle(const QChart& chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

QStringList Categories(const QChart& chart)
{
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
            return categories->categories();
        }
    }
    return {};
}

QStringList SeriesSummaries(const QChart& chart)
{
    QStringList summaries;
    const QString across = AxisTitle(chart, Qt::Horizontal);
    const QStringList categories = Categories(chart);
    for (QAbstractSeries* series : chart.series()) {
        if (const auto* line = qobject_cast<QXYSeries*>(series)) {
            const QList<QPointF> points = line->points();
            summaries.append(Extremes(
                line->name(), int(points.size()), [&](int k) { return points[k].y(); },
                [&](int k) { return across + QLatin1Char(' ') + Number(points[k].x()); }));
        } else if (const auto* bars = qobject_cast<QBarSeries*>(series)) {
            for (const QBarSet* set : bars->barSets()) {
                summaries.append(Extremes(
                    set->label(), int(set->count()), [&](int k) { return set->at(k); },
                    [&](int k) {
                        return k < categories.size() ? across + QLatin1Char(' ') + categories[k]
                                                     : QString::number(k + 1);
                    }));
            }
        }
    }
    return summaries;
}

} // namespace

void DescribeChart(QChartView& view)
{
    const QChart& chart = *view.chart();
    view.setAccessibleName(chart.title().isEmpty() ? QStringLiteral("グラフ") : chart.title());
    const QString values = AxisTitle(chart, Qt::Vertical);
    QStringList parts;
    if (!values.isEmpty()) {
        parts.append(QStringLiteral("縦軸 ") + values);
    }
    view.setAccessibleDescription((parts + SeriesSummaries(chart)).join(QStringLiteral("。")));
}

} // namespace kestrun
