// StatisticsListModel: the rows of one position list of the analysis window.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

#include "analysis/ChanceMarks.h"
#include "analysis/StatisticsSort.h"
#include "analysis/StatisticsText.h"
#include "analysis/StatisticsTitles.h"

namespace kestrun {

class CNumbersDataBase;

// One position's ten rows under the list's right-aligned columns: 17, or 15
// for ナンバーズ3, which has no オール. Without
// statistics a row shows only its digit, at both ends. The statistics' texts
// are taken once, when they are shown: an analysis job may rewrite the
// statistics members later while the list still shows and exports the old
// ones. Sorting keeps the texts and reorders the rows. A rate outside chance
// stands on a coloured ground and says so in its spoken name; every rate's
// tip and spoken name give what fair draws expect of it.
class StatisticsListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The lists of the database's game at the time: the window is made
    // anew for another game.
    StatisticsListModel(const CNumbersDataBase& database, int position, QObject* parent = nullptr);

    // The statistics in digit order, with the marks of the whole table; the
    // database must hold them.
    void ShowStatistics(const StatisticsMarks& marks);
    // The digits only, in digit order.
    void ShowDigitsOnly();
    // Reorders the rows as shown by the values of the list's column; equal
    // rows keep their order.
    void Sort(int column, SortDirection direction);
    // The rows as the list shows them, top to bottom.
    std::vector<StatisticsRow> ShownRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void ShowRows(std::vector<StatisticsRow> rows);
    // The mark of a cell of the list, or none.
    const RateMark* MarkAt(const QModelIndex& index) const;

    const CNumbersDataBase& m_database;
    const int m_position;
    const std::vector<StatisticsColumn> m_columns; // the list's columns, left to right
    const StatisticsTitles m_titles;
    std::vector<StatisticsRow> m_rows; // digit order
    std::vector<std::size_t> m_order;  // the shown order, as indexes into m_rows
    StatisticsMarks m_marks;           // as the rows were taken; none with digits only
};

} // namespace kestrun
