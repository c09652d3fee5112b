// ChartSummary: a chart in words, for a screen reader.
#pragma once

class QChartView;

namespace kestrun {

// Names the view after its chart's title and describes each of its series
// by its highest and lowest value and where they stand: a bar set by its
// category, a line by its point on the bottom axis. A series of one value
// (a reference line) is its name alone.
void DescribeChart(QChartView& view);

// Makes every chart view read as a chart whose values a screen reader can
// walk as a table: a column per series, a row per point or category.
void InstallChartReader();

} // namespace kestrun
