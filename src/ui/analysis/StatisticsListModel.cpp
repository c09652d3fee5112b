/*
 * Feeds one position's digit rows to a Qt table view in two layers: the row texts in digit order,
 * and a permutation that maps each shown row to one of them. Both ways of filling the list build
 * complete rows and pass them to ShowRows, which resets the permutation; sorting rearranges only
 * the permutation. Cell texts, mark lookups and the exported rows all go through it, so they agree
 * on what stands in each row.
 */
#include "ui/analysis/StatisticsListModel.h"

#include <numeric>
#include <string>

#include "core/DecimalText.h"
#include "core/DigitGrid.h"
#include "database/NumbersDataBase.h"
#include "platform/Colors.h"
#include "platform/SjisText.h"

namespace kestrun {

namespace {

constexpr Qt::Alignment kCellAlignment = Qt::AlignRight | Qt::AlignVCenter;

StatisticsRow DigitOnlyRow(int digit)
{
    StatisticsRow row;
    row[kDigitColumn] = SjisText{std::to_string(digit)};
    row[kTrailingDigitColumn] = row[kDigitColumn];
    return row;
}

} // namespace

// Keeps a reference to the database, which must therefore outlive the model, while the columns and
// titles are fixed here from its game.
StatisticsListModel::StatisticsListModel(const CNumbersDataBase& database, int position, QObject* parent)
    : QAbstractTableModel(parent), m_database(database), m_position(position),
      m_columns(StatisticsColumnsOf(database.m_game)), m_titles(StatisticsTitlesOf(position, database.m_game))
{
    ShowDigitsOnly();
}

void StatisticsListModel::ShowStatistics(const StatisticsMarks& marks)
{
    std::vector<StatisticsRow> rows;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        rows.push_back(StatisticsRowOf(m_database, m_position, digit));
    }
    // Set before the reset in ShowRows, because views read the cells again after it and must find
    // marks that match the new rows.
    m_marks = marks;
    ShowRows(std::move(rows));
}

void StatisticsListModel::ShowDigitsOnly()
{
    std::vector<StatisticsRow> rows;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        rows.push_back(DigitOnlyRow(digit));
    }
    m_marks = {};
    ShowRows(std::move(rows));
}

void StatisticsListModel::ShowRows(std::vector<StatisticsRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_order.resize(m_rows.size());
    // Back to 0, 1, 2 and so on: a refill drops any earlier sort, so a caller that wants one must
    // sort again.
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    endResetModel();
}

void StatisticsListModel::Sort(int column, SortDirection direction)
{
    emit layoutAboutToBeChanged();
    // The view's column number is translated through m_columns, since the game decides which
    // statistics columns the list has.
    SortShownRows(m_order, m_rows, m_columns[static_cast<std::size_t>(column)], direction);
    emit layoutChanged();
}

std::vector<StatisticsRow> StatisticsListModel::ShownRows() const
{
    std::vector<StatisticsRow> shown;
    for (const std::size_t row : m_order) {
        shown.push_back(m_rows[row]);
    }
    return shown;
}

int StatisticsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int StatisticsListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant StatisticsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(kCellAlignment);
    }
    const StatisticsRow& row = m_rows[m_order[static_cast<std::size_t>(index.row())]];
    const QString shown = FromSjis(row[m_columns[static_cast<std::size_t>(index.column())]]);
    if (role == Qt::DisplayRole) {
        return shown;
    }
    const RateMark* mark = MarkAt(index);
    if (mark == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::BackgroundRole:
        return mark->outside ? QVariant(ColorOf(kOutsideChanceBackground)) : QVariant();
    case Qt::ToolTipRole:
        return FromUtf8(MarkNote(*mark));
    case Qt::AccessibleTextRole:
        return shown + QStringLiteral("、") + FromUtf8(MarkNote(*mark));
    default:
        return {};
    }
}

const RateMark* StatisticsListModel::MarkAt(const QModelIndex& index) const
{
    const StatisticsRow& row = m_rows[m_order[static_cast<std::size_t>(index.row())]];
    // After a sort the row number no longer tells the digit, so it is read from the row's own
    // text: with m_order starting at 7, shown row 0 looks up the mark of digit 7.
    const auto digit = static_cast<int>(ReadLeadingInteger(row[kDigitColumn].bytes));
    return m_marks.Find(m_columns[static_cast<std::size_t>(index.column())], m_position, digit);
}

QVariant StatisticsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(kCellAlignment);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return FromSjis(m_titles[m_columns[static_cast<std::size_t>(section)]]);
}

} // namespace kestrun
