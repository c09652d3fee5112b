/*
 * Serves one table of rates to a Qt view, read-only, from a table and a parallel list of marks
 * that are replaced together. A row number indexes both lists, so a cell's text, colour and spoken
 * name come from the same rate. The cell texts and titles are made elsewhere; here they are picked
 * by column and converted from UTF-8.
 */
#include "ui/analysis/charts/PlayerRatesModel.h"

#include <QColor>

#include <cstddef>

#include "platform/SjisText.h"

namespace kestrun {

namespace {

constexpr int kNameColumn = 0;
constexpr int kVerdictColumn = kPlayerRateColumns - 1;

// The texts read from the left, the figures line up on the right.
bool IsTextColumn(int column)
{
    return column == kNameColumn || column == kVerdictColumn;
}

// A pale red that keeps black text readable.
const QColor kOutsideChance(255, 205, 195);

} // namespace

// The marks must hold one entry per rate, in the same order, since data() reads both by row
// without checking the marks' length.
void PlayerRatesModel::ShowTable(PlayerRateTable table, std::vector<PlayerRateMark> marks)
{
    // A reset, because the number of rows may change: the view drops its old indexes and asks for
    // everything again.
    beginResetModel();
    m_table = std::move(table);
    m_marks = std::move(marks);
    endResetModel();
}

int PlayerRatesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_table.rates.size());
}

int PlayerRatesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPlayerRateColumns;
}

QVariant PlayerRatesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const PlayerRateMark& mark = m_marks[row];
    switch (role) {
    case Qt::DisplayRole:
        return FromUtf8(PlayerRateCells(m_table.rates[row], mark)[static_cast<std::size_t>(index.column())]);
    case Qt::AccessibleTextRole: {
        // Starts from the displayed text, so what is heard can't drift from what is seen; only the
        // name column gets the suffix, once per row.
        const QString text = data(index, Qt::DisplayRole).toString();
        return mark.outsideChance && index.column() == kNameColumn ? text + QStringLiteral("、偶然の範囲外")
                                                                   : text;
    }
    case Qt::BackgroundRole:
        return mark.outsideChance ? QVariant(kOutsideChance) : QVariant();
    case Qt::TextAlignmentRole:
        return IsTextColumn(index.column()) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PlayerRatesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kPlayerRateColumns) {
        return {};
    }
    return FromUtf8(PlayerRateColumnTitles()[static_cast<std::size_t>(section)]);
}

} // namespace kestrun
