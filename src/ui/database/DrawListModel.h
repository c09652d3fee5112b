// DrawListModel: the rows of the database dialog's list 1164.
#pragma once

#include <QAbstractTableModel>

namespace kestrun {

class CNumbersDataBase;

// The stored draws as a table for list 1164: one row per draw number, the
// columns "開催回" and "当選数字", both right-aligned. It reads the database's
// own lists, converting only the rows on screen, so a history of ten
// thousand draws fills at once; Refill tells the view the lists changed.
class DrawListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DrawNumberColumn, WinningNumberColumn, ColumnCount };

    explicit DrawListModel(const CNumbersDataBase& database, QObject* parent = nullptr);

    void Refill();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CNumbersDataBase& m_database;
};

} // namespace kestrun
