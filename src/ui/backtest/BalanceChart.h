// BalanceChart: the back-test window's chart of the running balances.
#pragma once

#include <QChartView>

#include "backtest/BackTest.h"

namespace kestrun {

// The balance after each target draw, in yen over the draw number: one line
// for the way of playing tested ("予想") and one for the random baseline
// ("ランダム").
class BalanceChart final : public QChartView
{
    Q_OBJECT

public:
    explicit BalanceChart(QWidget* parent = nullptr);

    void Show(const BackTestResult& result);
};

} // namespace kestrun
