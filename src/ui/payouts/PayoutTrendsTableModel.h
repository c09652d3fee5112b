// PayoutTrendsTableModel: the rows of the payout trends window's table.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "backtest/PayoutTrends.h"
#include "backtest/PayoutTrendsReport.h"

namespace kestrun {

// Every play type's rows in one table, each row beginning with its play
// type so that a row read alone says what it is about; the cells are those
// the command line prints.
class PayoutTrendsTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void Show(const PayoutTrends& trends);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        PlayType playType;
        PayoutTrendCells cells;
    };

    std::vector<Row> m_rows;
};

} // namespace kestrun
