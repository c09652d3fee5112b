// BackTestTableModel: the rows of the back-test window's per-draw table.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "backtest/BackTest.h"

namespace kestrun {

// One row per target draw: the draw, the lines bought ("対象外" for a draw
// not played), the hits per category of the game, cost, payout and balance,
// and the random baseline's balance beside it. It reads the result it is shown,
// converting only the rows on screen; the result must outlive the showing.
class BackTestTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        DrawColumn,
        LinesColumn,
        StraightColumn,
        BoxColumn,
        SetStraightColumn,
        SetBoxColumn,
        MiniColumn, // ナンバーズ3 only
        CostColumn,
        PayoutColumn,
        BalanceColumn,
        BaselineBalanceColumn,
        ColumnCount
    };

    explicit BackTestTableModel(Game game, QObject* parent = nullptr);

    void Show(const BackTestResult& result);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString CellText(std::size_t row, Column column) const;

    const BackTestResult* m_result;
    const std::vector<Column> m_columns; // those of the game, in order
};

} // namespace kestrun
