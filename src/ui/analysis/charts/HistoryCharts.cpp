/*
 * Fills a chart view with bars of counts, a line of gaps or a line of digit sums. Each public
 * function replaces the view's chart with a new one, adds the series, then adds the axes, and
 * calls DescribeChart at the end. The series have to come before the axes, because AddAxis
 * attaches an axis only to the series already in the chart. The helpers return new objects by
 * reference without an owner; adding them to the chart hands them over, so each result must be
 * added. Nothing is kept here between calls.
 */
#include "ui/analysis/charts/HistoryCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/DigitStatistics.h"
#include "platform/SjisText.h"
#include "ui/ChartSummary.h"

namespace kestrun {

namespace {

// Dark to light, so the four positions' bars stay apart in grey print; the
// black outline keeps the lightest bar visible on white.
constexpr std::array kPositionColors{QColor(24, 48, 112), QColor(70, 130, 200), QColor(240, 160, 40),
                                     QColor(230, 230, 230)};
const QColor kSeriesColor(24, 48, 112);
const QColor kReferenceColor(200, 40, 40);

// A line of 200 points still shows its markers, one of 201 does not.
constexpr std::size_t kMostMarkedPoints = 200;

QFont TitleFont(const QChartView& view)
{
    QFont font = view.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    return font;
}

// A new chart in the view's fonts; the view's old chart goes.
QChart& NewChart(QChartView& view, const QString& title)
{
    // The view takes over the new chart but gives up the old one when setChart is called, so the
    // old chart must be deleted here or it would leak. Its series and axes go with it, so no
    // pointer to them may be kept across a redraw.
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(TitleFont(view));
    chart->legend()->setFont(view.font());
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart* old = view.chart();
    view.setChart(chart);
    delete old;
    view.setRenderHint(QPainter::Antialiasing);
    return *chart;
}

// The axis must be in the chart before a series can be attached to it, so addAxis comes before the
// loop. A series added later would stay unattached and not follow this scale.
void AddAxis(QChart& chart, QAbstractAxis& axis, Qt::Alignment alignment, const QString& title,
             const QFont& font)
{
    axis.setTitleText(title);
    axis.setTitleFont(font);
    axis.setLabelsFont(font);
    chart.addAxis(&axis, alignment);
    for (QAbstractSeries* series : chart.series()) {
        series->attachAxis(&axis);
    }
}

// Counts from 0 up to a round number above the highest.
QValueAxis& CountAxis(double highest)
{
    auto* axis = new QValueAxis;
    // At least 1 high, so that counts of nothing but zeros still give an axis with some extent.
    axis->setRange(0, std::max(highest, 1.0));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->applyNiceNumbers();
    return *axis;
}

// A round step (1, 2 or 5 times a power of ten) that cuts the span into
// about five parts.
double RoundStep(double span)
{
    // For a span of 730 the rough step is 146 and the power 100; 100 is too small, so the result
    // is 200. The floor of 1 keeps the step at a whole draw or more and the logarithm defined for
    // a span of zero.
    const double rough = std::max(span / 5.0, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // Reached when even 5 times the power is too small: a span of 4000 gives a rough step of 800,
    // more than 500, so the step becomes 1000.
    return 10.0 * power;
}

// Draw numbers from the first plotted draw to the last, no wider, with the
// ticks at round draw numbers.
QValueAxis& DrawAxis(double first, double last)
{
    auto* axis = new QValueAxis;
    // A single plotted draw would give an empty range, so the axis then reaches one draw further.
    axis->setRange(first, std::max(last, first + 1));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0, not from the first draw, so they fall on multiples of the step:
    // 5100 to 5830 with a step of 200 gives 5200, 5400, 5600 and 5800.
    axis->setTickAnchor(0);
    axis->setTickInterval(RoundStep(last - first));
    return *axis;
}

// A dashed horizontal line at `value` across [from, to].
QLineSeries& ReferenceLine(double value, double from, double to, const QString& name)
{
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(from, value);
    line->append(to, value);
    line->setPen(QPen(kReferenceColor, 3, Qt::DashLine));
    return *line;
}

// A line through the values, with a marker at each while there are few
// enough to tell apart.
QLineSeries& PointLine(const QString& name, std::size_t points)
{
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(QPen(kSeriesColor, 1.5));
    line->setPointsVisible(points <= kMostMarkedPoints);
    return *line;
}

} // namespace

// Makes one bar set per position, each with a count per digit, so the bars group by digit along
// the axis. The highest count over all sets is gathered on the way and sizes the count axis.
void ShowAppearanceBars(QChartView& view, const PositionBars& bars, Game game)
{
    QChart& chart = NewChart(view, QStringLiteral("位ごとの出現回数"));
    auto* series = new QBarSeries;
    std::int32_t highest = 0;
    for (std::size_t position = 0; position < static_cast<std::size_t>(StatisticsPositionCount(game));
         ++position) {
        auto* set = new QBarSet(FromUtf8(PositionName(game, static_cast<int>(position))));
        // Indexed by position, so the colour list needs at least as many entries as the game has
        // positions.
        set->setColor(kPositionColors[position]);
        set->setPen(QPen(Qt::black, 1));
        for (const std::int32_t count : bars[position]) {
            set->append(count);
            highest = std::max(highest, count);
        }
        series->append(set);
    }
    chart.addSeries(series);
    QStringList digits;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        digits.append(QString::number(digit));
    }
    auto* digitAxis = new QBarCategoryAxis;
    digitAxis->append(digits);
    AddAxis(chart, *digitAxis, Qt::AlignBottom, QStringLiteral("数字"), view.font());
    AddAxis(chart, CountAxis(highest), Qt::AlignLeft, QStringLiteral("出現回数（回）"), view.font());
    DescribeChart(view);
}

// Plots each gap at its draw number and lays the cycle across the same span as a dashed line. The
// axis of gaps is sized by the longest gap alone; the cycle does not enter into it.
void ShowAppearanceGaps(QChartView& view, const QString& subject, const std::vector<AppearanceGap>& gaps,
                        double cycle)
{
    const QString title = gaps.empty() ? subject + QStringLiteral("：出現が2回未満のため間隔はありません")
                                       : subject + QStringLiteral("の出現間隔");
    QChart& chart = NewChart(view, title);
    // Leaves before front and back are read, which an empty list does not have; the title already
    // gives the reason, and the chart is still described.
    if (gaps.empty()) {
        DescribeChart(view);
        return;
    }
    QLineSeries& line = PointLine(QStringLiteral("出現間隔"), gaps.size());
    std::int64_t longest = 0;
    for (const AppearanceGap& gap : gaps) {
        line.append(gap.drawNumber, static_cast<double>(gap.gap));
        longest = std::max(longest, gap.gap);
    }
    chart.addSeries(&line);
    chart.addSeries(&ReferenceLine(cycle, gaps.front().drawNumber, gaps.back().drawNumber,
                                   QString::asprintf("周期 %.2f", cycle)));
    AddAxis(chart, DrawAxis(gaps.front().drawNumber, gaps.back().drawNumber), Qt::AlignBottom,
            QStringLiteral("開催回"), view.font());
    AddAxis(chart, CountAxis(static_cast<double>(longest)), Qt::AlignLeft, QStringLiteral("間隔（回）"),
            view.font());
    DescribeChart(view);
}

// The title counts the sums received, not the number asked for, so it matches the points plotted.
void ShowDigitSums(QChartView& view, const std::vector<DigitSum>& sums, Game game)
{
    QChart& chart = NewChart(view, QStringLiteral("直近%1回の当選数字の合計").arg(sums.size()));
    if (sums.empty()) {
        DescribeChart(view);
        return;
    }
    const int digits = StatisticsPositionCount(game);
    QLineSeries& line = PointLine(QStringLiteral("%1桁の合計").arg(digits), sums.size());
    double total = 0;
    for (const DigitSum& sum : sums) {
        line.append(sum.drawNumber, sum.sum);
        total += sum.sum;
    }
    // The early return above rules out a division by zero. Sums of 12, 20 and 19 give 51 / 3 =
    // 17.00 in the legend.
    const double mean = total / static_cast<double>(sums.size());
    chart.addSeries(&line);
    chart.addSeries(&ReferenceLine(mean, sums.front().drawNumber, sums.back().drawNumber,
                                   QString::asprintf("平均 %.2f", mean)));
    AddAxis(chart, DrawAxis(sums.front().drawNumber, sums.back().drawNumber), Qt::AlignBottom,
            QStringLiteral("開催回"), view.font());
    auto* sumAxis = new QValueAxis;
    // 0 to 36 in steps of 6, or to 27 for ナンバーズ3 in steps of 3, so every
    // tick is a whole sum.
    const int largest = digits * (kDigitCount - 1);
    // The range is what the game allows, not what the data holds, so charts of different draws of
    // one game share a scale.
    sumAxis->setRange(0, largest);
    // The tick count includes both ends: 36 / 6 + 1 = 7 ticks for four digits, and 27 / 3 + 1 = 10
    // for three, as 27 is not a multiple of 6.
    sumAxis->setTickCount(largest / (largest % 6 == 0 ? 6 : 3) + 1);
    sumAxis->setLabelFormat(QStringLiteral("%d"));
    AddAxis(chart, *sumAxis, Qt::AlignLeft, QStringLiteral("合計"), view.font());
    DescribeChart(view);
}

} // namespace kestrun
