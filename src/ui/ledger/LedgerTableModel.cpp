/*
 * Supplies the ledger table's cells, headers and alignment to a Qt view from settlements already
 * judged elsewhere. Show puts the settlements in draw order and splits each result into two
 * parallel lists, the settlement and its running balance, which share one row index. The view then
 * asks data for one cell at a time, and CellText turns that row's fields into text on demand, so
 * no strings are stored. Replacing the contents means calling Show again, since nothing edits
 * single rows.
 */
#include "ui/ledger/LedgerTableModel.h"

#include <array>

#include "core/YenText.h"
#include "platform/SjisText.h"

namespace kestrun {

namespace {

// headerData indexes this array by section, so the titles must stand in the order of the Column
// enum; a column added there needs its title at the same place here.
const std::array<QString, LedgerTableModel::ColumnCount> kHeaders{
    QStringLiteral("記録"),     QStringLiteral("ゲーム"),   QStringLiteral("開催回"),
    QStringLiteral("抽せん日"), QStringLiteral("申込"),     QStringLiteral("買い目"),
    QStringLiteral("口数"),     QStringLiteral("購入金額"), QStringLiteral("当選金額"),
    QStringLiteral("収支累計"), QStringLiteral("状態")};

QString StatusText(DrawStatus status)
{
    switch (status) {
    case DrawStatus::PrizeUnknown:
        return QStringLiteral("賞金不明");
    case DrawStatus::Settled:
        return QStringLiteral("確定");
    case DrawStatus::Pending:
        // Pending leaves the switch for the last return, which also catches a value outside the
        // enum.
        break;
    }
    return QStringLiteral("未抽選");
}

QString Yen(std::int64_t yen)
{
    return QString::fromStdString(YenText(yen));
}

} // namespace

LedgerTableModel::LedgerTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void LedgerTableModel::Show(std::vector<DrawSettlement> settlements)
{
    // The reset makes attached views drop their old indexes, so both lists may change freely
    // before endResetModel.
    beginResetModel();
    m_rows.clear();
    m_balances.clear();
    for (LedgerRow& row : LedgerRowsInDrawOrder(std::move(settlements))) {
        m_rows.push_back(std::move(row.settlement));
        m_balances.push_back(row.balance);
    }
    endResetModel();
}

int LedgerTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0; otherwise Qt would take the cells for
    // branches of a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LedgerTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LedgerTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const int column = index.column();
        const bool text = column == GameColumn || column == DateColumn || column == PlayTypeColumn ||
                          column == StatusColumn;
        return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return CellText(static_cast<std::size_t>(index.row()), index.column());
}

QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header gets an empty value, which replaces the row numbers Qt's base class
    // would give.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) {
        return {};
    }
    return kHeaders[static_cast<std::size_t>(section)];
}

QString LedgerTableModel::CellText(std::size_t row, int column) const
{
    const DrawSettlement& draw = m_rows[row];
    switch (column) {
    case RecordColumn:
        return QString::number(draw.recordId);
    case GameColumn:
        return FromUtf8(GameName(draw.game));
    case DrawColumn:
        return QString::number(draw.drawNumber);
    case DateColumn:
        return QString::fromStdString(draw.date);
    case PlayTypeColumn:
        return FromUtf8(PlayTypeLabel(draw.playType));
    case LinesColumn:
        return QString::number(draw.lines);
    case UnitsColumn:
        return QString::number(draw.units);
    case CostColumn:
        return Yen(draw.cost);
    case PayoutColumn:
        // Only a pending draw leaves the payout blank; one whose prize is unknown still shows the
        // payout it carries, and its status tells the two apart.
        return draw.status == DrawStatus::Pending ? QString() : Yen(draw.payout);
    case BalanceColumn:
        return m_balances[row] ? Yen(*m_balances[row]) : QString();
    case StatusColumn:
        return StatusText(draw.status);
    default:
        return {};
    }
}

} // namespace kestrun
