// BalanceChart: a chart of running balances over the draws.
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace kestrun {

// One line of the chart: the balance in yen after each draw, x the draw
// number.
struct BalanceLine {
    QString name;
    QList<QPointF> points;
};

// Where chance alone would leave the balance: between `low` and `high` at
// each draw (x the draw number), drawn behind the lines.
struct BalanceBand {
    QString name;
    QList<QPointF> low;
    QList<QPointF> high;
};

// The running balances of a way of playing and of what random lines would
// have left, in yen over the draw number (the back-test window's and the
// ledger's).
class BalanceChart final : public QChartView
{
    Q_OBJECT

public:
    explicit BalanceChart(QWidget* parent = nullptr);

    // Empty lines show a plain scale.
    void Show(const std::vector<BalanceLine>& lines, const std::optional<BalanceBand>& band = std::nullopt);
};

} // namespace kestrun
