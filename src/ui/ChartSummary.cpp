/*
 * Puts a Qt chart into words and into a table for assistive technology. DescribeChart writes a
 * name and a description onto the view, a snapshot that has to be renewed after the chart changes.
 * ChartFactory instead hands Qt a table whose callbacks read the chart again at each call, so it
 * follows changes by itself. Both paths know line series and bar series and pass over other kinds,
 * such as areas.
 */
#include "ui/ChartSummary.h"

#include <QAbstractAxis>
#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/AccessibleTable.h"

namespace kestrun {
namespace {

// Whole values show no decimals and others two, with the locale's thousands separators: 1234 gives
// "1,234" and 2.5 gives "2.50".
QString Number(double value)
{
    return QLocale(QLocale::Japanese).toString(value, 'f', value == std::floor(value) ? 0 : 2);
}

// The series' highest and lowest of `count` values, each with where it
// stands; its name alone when all are one value.
QString Extremes(const QString& name, int count, const std::function<double(int)>& value,
                 const std::function<QString(int)>& where)
{
    // Has to come first, as the search below reads value(0).
    if (count == 0) {
        return name + QStringLiteral("：値なし");
    }
    int highest = 0;
    int lowest = 0;
    for (int k = 1; k < count; ++k) {
        // Strict comparisons keep the first of equal values: for 3, 8, 8, 1 the highest stands at
        // index 1 and the lowest at index 3.
        highest = value(k) > value(highest) ? k : highest;
        lowest = value(k) < value(lowest) ? k : lowest;
    }
    // Also taken by a series with a single value.
    if (value(highest) == value(lowest)) {
        return name;
    }
    return QStringLiteral("%1：最高 %2（%3）、最低 %4（%5）")
        .arg(name, Number(value(highest)), where(highest), Number(value(lowest)), where(lowest));
}

QString AxisTitle(const QChart& chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    // The first axis speaks for its orientation; without one the title is empty and callers leave
    // it out.
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

QStringList Categories(const QChart& chart)
{
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
            return categories->categories();
        }
    }
    // A chart without a category axis gives an empty list, which sends callers to point values or
    // plain positions.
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
                        // Bars beyond the last category are named by position, counted from 1:
                        // with three categories, k = 3 gives "4".
                        return k < categories.size() ? across + QLatin1Char(' ') + categories[k]
                                                     : QString::number(k + 1);
                    }));
            }
        }
    }
    return summaries;
}

// One series of values as a column of the chart's table.
struct ValueColumn {
    QString name;
    // The index is the table's row, so columns of different lengths are possible.
    std::vector<double> values;
};

// Columns follow the order of the chart's series, each bar set taking one of its own. Column
// numbers therefore hold only until the series change.
std::vector<ValueColumn> ValueColumns(const QChart& chart)
{
    std::vector<ValueColumn> columns;
    for (QAbstractSeries* series : chart.series()) {
        if (const auto* line = qobject_cast<QXYSeries*>(series)) {
            ValueColumn column{line->name(), {}};
            for (const QPointF& point : line->points()) {
                column.values.push_back(point.y());
            }
            columns.push_back(std::move(column));
        } else if (const auto* bars = qobject_cast<QBarSeries*>(series)) {
            for (const QBarSet* set : bars->barSets()) {
                ValueColumn column{set->label(), {}};
                for (int k = 0; k < set->count(); ++k) {
                    column.values.push_back(set->at(k));
                }
                columns.push_back(std::move(column));
            }
        }
    }
    return columns;
}

// Where the row's values stand: the category, else the first line's point
// on the bottom axis.
QString RowHeader(const QChart& chart, int row)
{
    const QString across = AxisTitle(chart, Qt::Horizontal);
    // Adds the separating space only when there is a title to separate.
    const QString lead = across.isEmpty() ? QString() : across + QLatin1Char(' ');
    if (const QStringList categories = Categories(chart); row < categories.size()) {
        return lead + categories[row];
    }
    for (QAbstractSeries* series : chart.series()) {
        // A line too short to have this row is passed over for the next one.
        if (const auto* line = qobject_cast<QXYSeries*>(series); line != nullptr && row < line->count()) {
            return lead + Number(line->at(row).x());
        }
    }
    return QString::number(row + 1);
}

// A column per series, a row per point or category, read from the chart
// as it stands.
TableReading ChartReading(const QChartView& view)
{
    // Fetches the chart through the view each time, so a chart put in later by setChart is read
    // too. The callbacks keep a reference to the view, which must outlive them.
    const auto columns = [&view] { return ValueColumns(*view.chart()); };
    const auto value = [columns](int row, int column) {
        // The local copy keeps the reference below valid; taken straight from the returned
        // temporary it would dangle. The column must be below columnCount, while a row past the
        // column's end gives empty text.
        const std::vector<ValueColumn> all = columns();
        const auto& values = all[static_cast<std::size_t>(column)].values;
        return static_cast<std::size_t>(row) < values.size() ? Number(values[static_cast<std::size_t>(row)])
                                                             : QString();
    };
    TableReading reading;
    reading.role = QAccessible::Chart;
    // The longest column sets the row count: with series of 5 and 3 points there are 5 rows, and
    // the second column is empty in the last two.
    reading.rowCount = [columns] {
        std::size_t rows = 0;
        for (const ValueColumn& column : columns()) {
            rows = std::max(rows, column.values.size());
        }
        return static_cast<int>(rows);
    };
    reading.columnCount = [columns] { return static_cast<int>(columns().size()); };
    reading.rowHeader = [&view](int row) { return RowHeader(*view.chart(), row); };
    reading.columnHeader = [columns](int column) { return columns()[static_cast<std::size_t>(column)].name; };
    // Joins series name, row header and value so that a cell makes sense when read alone. A cell
    // without a value has no name either.
    reading.cellName = [&view, columns, value](int row, int column) {
        const QString shown = value(row, column);
        return shown.isEmpty() ? QString()
                               : QStringLiteral("%1 %2：%3")
                                     .arg(columns()[static_cast<std::size_t>(column)].name,
                                          RowHeader(*view.chart(), row), shown);
    };
    reading.cellValue = value;
    return reading;
}

// Qt offers this factory objects of other classes as well; nullptr declines them and leaves them
// to the remaining factories.
QAccessibleInterface* ChartFactory(const QString&, QObject* object)
{
    auto* view = qobject_cast<QChartView*>(object);
    return view != nullptr && view->chart() != nullptr ? NewAccessibleTable(*view, ChartReading(*view))
                                                       : nullptr;
}

} // namespace

void DescribeChart(QChartView& view)
{

    // The view must hold a chart here, as the pointer is dereferenced unchecked.
    const QChart& chart = *view.chart();
    view.setAccessibleName(chart.title().isEmpty() ? QStringLiteral("グラフ") : chart.title());
    const QString values = AxisTitle(chart, Qt::Vertical);
    QStringList parts;
    if (!values.isEmpty()) {
        parts.append(QStringLiteral("縦軸 ") + values);
    }
    // The vertical axis title, if there is one, leads, followed by one phrase per line or bar set.
    view.setAccessibleDescription((parts + SeriesSummaries(chart)).join(QStringLiteral("。")));
}

void InstallChartReader()
{
    // Qt keeps a factory once, however often it is given.
    QAccessible::installFactory(ChartFactory);
}

} // namespace kestrun
