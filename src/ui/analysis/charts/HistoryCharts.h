#pragma once

#include <QString>

#include <vector>

#include "analysis/ChartSeries.h"

class QChartView;

namespace kestrun {

// The bar and line charts of an analysis, each put into its view in place of
// the chart it showed, with Japanese titles in the view's font. Series differ
// in lightness, line style or markers, so they stay apart in grey print.

// The appearance counts, digits along the bottom, one bar per position of
// the game.
void ShowAppearanceBars(QChartView& view, const PositionBars& bars, Game game);

// One digit's gaps at one position against the draw of each appearance, with
// its cycle as a dashed line. `subject` names the digit and position.
void ShowAppearanceGaps(QChartView& view, const QString& subject, const std::vector<AppearanceGap>& gaps,
                        double cycle);

// The digit sums of the newest draws, with their mean as a dashed line, on
// a scale from 0 to the game's largest sum (36, or 27 for ナンバーズ3).
void ShowDigitSums(QChartView& view, const std::vector<DigitSum>& sums, Game game);

} // namespace kestrun
