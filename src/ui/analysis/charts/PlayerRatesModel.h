// PlayerRatesModel: the rows of one table of the statistics players look for.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "analysis/PlayerRateMarks.h"
#include "analysis/PlayerRates.h"

namespace kestrun {

// One row per rate: its count, the draws it is counted over, the rate, what
// fair draws give, the Holm-adjusted p-value and "範囲外" for a rate chance
// does not explain, whose row is coloured and whose name a reader hears
// with "偶然の範囲外".
class PlayerRatesModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void ShowTable(PlayerRateTable table, std::vector<PlayerRateMark> marks);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PlayerRateTable m_table;
    std::vector<PlayerRateMark> m_marks;
};

} // namespace kestrun
