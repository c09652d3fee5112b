/*
 * Flattens the payout trend tables, one per play type, into a single table for a Qt view. Show
 * stores the finished report cells of each row together with its play type, and data and
 * headerData only look them up. The model's columns are the report's shifted right by one, because
 * the play type takes the first place, so every lookup into the report subtracts that column
 * again.
 */
#include "ui/payouts/PayoutTrendsTableModel.h"

#include "platform/SjisText.h"

namespace kestrun {

namespace {

// The play type comes first, then the columns of the report.
constexpr int kPlayTypeColumn = 0;

} // namespace

void PayoutTrendsTableModel::Show(const PayoutTrends& trends)
{
    // Rows are replaced only inside a reset, so a view holds no index into the old ones.
    beginResetModel();
    m_rows.clear();
    for (const PayoutTrendTable& table : trends.tables) {
        for (PayoutTrendCells& cells : PayoutTrendRows(table)) {
            m_rows.push_back({table.playType, std::move(cells)});
        }
    }
    endResetModel();
}

int PayoutTrendsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PayoutTrendsTableModel::columnCount(const QModelIndex& parent) const
{
    // The extra column is the play type's, which kPayoutTrendColumns does not contain.
    return parent.isValid() ? 0 : static_cast<int>(kPayoutTrendColumns.size()) + 1;
}

QVariant PayoutTrendsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    // Names read from the left, figures line up on the right.
    const bool named = index.column() <= kPlayTypeColumn + 1;
    // Columns 0 and 1, the play type and the report's first column, align left; from column 2 on
    // they align right.
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(named ? Qt::AlignLeft | Qt::AlignVCenter
                                         : Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    // Column 1 reads cells[0] and column 3 reads cells[2]; column 0 must be handled first, since
    // its index would come out as -1.
    return index.column() == kPlayTypeColumn
               ? FromUtf8(PlayTypeLabel(row.playType))
               : FromUtf8(row.cells[static_cast<std::size_t>(index.column() - kPlayTypeColumn - 1)]);
}

QVariant PayoutTrendsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) {
        return {};
    }
    if (section == kPlayTypeColumn) {
        return QStringLiteral("申込タイプ");
    }
    const std::string_view title =
        kPayoutTrendColumns[static_cast<std::size_t>(section - kPlayTypeColumn - 1)];
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

} // namespace kestrun
