#include "ui/database/DrawListModel.h"

#include "database/NumbersDataBase.h"
#include "platform/SjisText.h"

namespace kestrun {

namespace {

constexpr Qt::Alignment kCellAlignment = Qt::AlignRight | Qt::AlignVCenter;

// A damaged file can leave the winning numbers shorter than the draws: the
// missing ones show empty.
QString TextAt(const std::vector<std::string>& texts, int row)
{
    const auto index = static_cast<std::size_t>(row);
    return index < texts.size() ? FromSjis(texts[index]) : QString();
}

} // namespace

DrawListModel::DrawListModel(const CNumbersDataBase& database, QObject* parent)
    : QAbstractTableModel(parent), m_database(database)
{
}

void DrawListModel::Refill()
{
    beginResetModel();
    endResetModel();
}

int DrawListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_database.DrawCount());
}

int DrawListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DrawListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(kCellAlignment);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return index.column() == DrawNumberColumn ? TextAt(m_database.m_drawNumbers, index.row())
                                              : TextAt(m_database.m_winningNumbers, index.row());
}

QVariant DrawListModel::headerData(int section, Qt::Orientation orientation, int role) const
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
    return section == DrawNumberColumn ? QStringLiteral("開催回") : QStringLiteral("当選数字");
}

} // namespace kestrun
