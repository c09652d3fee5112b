// LedgerTableModel: the rows of the ledger window's table.
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <optional>
#include <vector>

#include "ledger/LedgerSettlement.h"

namespace kestrun {

// One row per record and draw, in draw order: the record, its game, the
// draw and its date, the play type, the lines, the units, cost and payout, the balance of
// the settled draws so far (empty on a draw not settled) and the status. It
// converts only the rows on screen; Show replaces what it shows.
class LedgerTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        RecordColumn,
        GameColumn,
        DrawColumn,
        DateColumn,
        PlayTypeColumn,
        LinesColumn,
        UnitsColumn,
        CostColumn,
        PayoutColumn,
        BalanceColumn,
        StatusColumn,
        ColumnCount
    };

    explicit LedgerTableModel(QObject* parent = nullptr);

    void Show(std::vector<DrawSettlement> settlements);
    const std::vector<DrawSettlement>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString CellText(std::size_t row, int column) const;

    std::vector<DrawSettlement> m_rows;
    std::vector<std::optional<std::int64_t>> m_balances;
};

} // namespace kestrun
