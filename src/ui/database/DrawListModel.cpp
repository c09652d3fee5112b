/*
 * Serves the stored draws to a Qt table view in one of three layouts, chosen by the constructor:
 * plain, digit marks for one position, or plain with details. Nothing is cached: the view calls
 * data(), which passes through CellText and, for the detail columns, DetailText, each reading the
 * database's current lists by row. The database, and the details store where given, are held by
 * reference or pointer and must outlive the model. After the lists change, Refill must be called,
 * or the view keeps working with the old row count.
 */
#include "ui/database/DrawListModel.h"

#include <array>

#include "core/YenText.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"
#include "platform/SjisText.h"

namespace kestrun {

namespace {

// A damaged file can leave the winning numbers shorter than the draws: the
// missing ones show empty.
QString TextAt(const std::vector<std::string>& texts, int row)
{
    const auto index = static_cast<std::size_t>(row);
    return index < texts.size() ? FromSjis(texts[index]) : QString();
}

// Whether the winning number holds the digit at the position. A damaged
// file can hold a character there that is no digit, or none at all: that
// marks no column.
bool DrawsDigitAt(const std::vector<std::string>& winningNumbers, int row, int position, int digit)
{
    const auto index = static_cast<std::size_t>(row);
    const auto at = static_cast<std::size_t>(position);
    return index < winningNumbers.size() && at < winningNumbers[index].size() &&
           winningNumbers[index][at] == static_cast<char>('0' + digit);
}

} // namespace

// With neither m_markedPosition nor m_details set, the model shows the two plain columns. The
// other constructors set one of them each, never both, and the methods below branch on that.
DrawListModel::DrawListModel(const CNumbersDataBase& database, QObject* parent)
    : QAbstractTableModel(parent), m_database(database)
{
}

DrawListModel::DrawListModel(const CNumbersDataBase& database, MarkedPosition marked, QObject* parent)
    : QAbstractTableModel(parent), m_database(database), m_markedPosition(marked.position)
{
}

// The pointer goes to the store itself, not to the WithDetails wrapper, so the wrapper may be a
// temporary.
DrawListModel::DrawListModel(const CNumbersDataBase& database, WithDetails details, QObject* parent)
    : QAbstractTableModel(parent), m_database(database), m_details(&details.details)
{
}

void DrawListModel::Refill()
{
    // The lists have already changed when this runs, so nothing stands between the two calls. A
    // reset makes the view ask for everything again, and indexes kept from before become invalid.
    beginResetModel();
    endResetModel();
}

int DrawListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_database.DrawCount());
}

int DrawListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    if (m_details != nullptr) {
        // The draw number, winning number and date take columns 0 to 2, so a game with four
        // categories gives 3 + 4 = 7 columns.
        return kFirstPrizeColumn + static_cast<int>(CategoryCount(m_database.m_game));
    }
    return m_markedPosition ? kDigitMarkColumnCount : ColumnCount;
}

QVariant DrawListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return Alignment();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return CellText(index.row(), index.column());
}

QVariant DrawListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return Alignment();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (section == DrawNumberColumn) {
        return QStringLiteral("開催回");
    }
    if (m_details != nullptr && section >= kDateColumn) {
        static const std::array<QString, 6> kTitles{QStringLiteral("開催日"),
                                                    QStringLiteral("ストレート"),
                                                    QStringLiteral("ボックス"),
                                                    QStringLiteral("セット（ストレート）"),
                                                    QStringLiteral("セット（ボックス）"),
                                                    QStringLiteral("ミニ")};
        // Column 2 gives index 0, the date, and column 3 gives index 1, the first prize title.
        return kTitles[static_cast<std::size_t>(section - kDateColumn)];
    }
    // In the digit layout section 1 reads "0" and section 10 reads "9".
    return m_markedPosition ? QString::number(section - kFirstDigitColumn) : QStringLiteral("当選数字");
}

QString DrawListModel::CellText(int row, int column) const
{
    if (column == DrawNumberColumn) {
        return TextAt(m_database.m_drawNumbers, row);
    }
    if (m_details != nullptr && column >= kDateColumn) {
        return DetailText(row, column);
    }
    if (!m_markedPosition) {
        return TextAt(m_database.m_winningNumbers, row);
    }
    // With position 1 and the winning number "0372", column 4 stands for digit 3 and gets the
    // mark; the row's other digit columns stay empty.
    return DrawsDigitAt(m_database.m_winningNumbers, row, *m_markedPosition, column - kFirstDigitColumn)
               ? QStringLiteral("●")
               : QString();
}

QString DrawListModel::DetailText(int row, int column) const
{
    const auto index = static_cast<std::size_t>(row);
    // Details are looked up by draw number, not by row, so a draw without details leaves its cells
    // empty and shifts no others.
    const DrawDetails* known =
        index < m_database.m_drawNumbers.size() ? m_details->Find(m_database.m_drawNumbers[index]) : nullptr;
    if (known == nullptr) {
        return {};
    }
    if (column == kDateColumn) {
        return QString::fromStdString(known->date);
    }
    const std::optional<std::int64_t>& prize =
        known->prizes[static_cast<std::size_t>(column - kFirstPrizeColumn)];
    if (!prize) {
        return {};
    }
    // Zero is a known result, a category nobody won, and differs from a missing prize, which
    // returned empty above.
    return *prize == 0 ? QStringLiteral("該当なし") : QString::fromStdString(YenText(*prize));
}

QVariant DrawListModel::Alignment() const
{
    const Qt::Alignment alignment = m_markedPosition ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
    return QVariant::fromValue(alignment);
}

} // namespace kestrun
