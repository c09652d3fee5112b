#include "ui/backtest/BalanceChart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

#include "core/DecimalText.h"

namespace kestrun {

namespace {

constexpr double kEmptyScaleTop = 1000.0;

QLineSeries* BalanceSeries(const QString& name, const std::vector<DrawOutcome>& outcomes)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(outcomes.size()));
    for (const DrawOutcome& outcome : outcomes) {
        points.append(QPointF(static_cast<double>(ReadLeadingInteger(outcome.drawNumber)),
                              static_cast<double>(outcome.balance)));
    }
    series->replace(points);
    return series;
}

} // namespace

BalanceChart::BalanceChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    Show(BackTestResult{});
}

void BalanceChart::Show(const BackTestResult& result)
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
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    yAxis->setTitleText(QStringLiteral("収支（円）"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (auto* series : {BalanceSeries(QStringLiteral("予想"), result.method),
                         BalanceSeries(QStringLiteral("ランダム"), result.baseline)}) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    if (result.method.empty()) {
        // Before a run: a plain scale. The chart leaves the upright title
        // only the room its widest label takes, and "0" and "1" take less
        // than the title's line.
        xAxis->setTickCount(2);
        yAxis->setRange(0.0, kEmptyScaleTop);
        yAxis->setTickCount(3);
    } else {
        xAxis->setRange(static_cast<double>(ReadLeadingInteger(result.method.front().drawNumber)),
                        static_cast<double>(ReadLeadingInteger(result.method.back().drawNumber)));
        std::int64_t low = 0;
        std::int64_t high = 0;
        for (const auto* outcomes : {&result.method, &result.baseline}) {
            for (const DrawOutcome& outcome : *outcomes) {
                low = std::min(low, outcome.balance);
                high = std::max(high, outcome.balance);
            }
        }
        yAxis->setRange(static_cast<double>(low), static_cast<double>(std::max(high, low + 1)));
        yAxis->applyNiceNumbers();
    }
    // The view owns the chart it shows and deletes the one it replaces.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

} // namespace kestrun
