// DrawListModel: the rows of a list of the stored draws.
#pragma once

#include <QAbstractTableModel>

#include <optional>

namespace kestrun {

class CNumbersDataBase;
class DrawDetailsStore;

// The stored draws as a table, one row per draw number, oldest first. Two
// lists show them: list id::database::DrawList of the database and analysis windows, with the
// columns "開催回" and "当選数字", right-aligned, and each of the draw table's
// four lists, with "開催回" and one centred column per digit "0" to "9",
// holding "●" under the digit drawn at the list's position. It reads the
// database's own lists, converting only the rows on screen, so a history of
// ten thousand draws fills at once; Refill tells the view the lists changed.
// The management window's list adds, after its two, the draw's date and the
// prize per line of each category of the history's game from its details
// ("該当なし" when nobody won, empty when not known).
class DrawListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DrawNumberColumn, WinningNumberColumn, ColumnCount };
    // The draw table's columns: the draw number, then digit d in column d + 1.
    static constexpr int kFirstDigitColumn = 1;
    static constexpr int kDigitMarkColumnCount = 11;

    // Which position the draw table's list marks the digits of.
    struct MarkedPosition {
        int position;
    };
    // The details the management window's list shows beside the draws.
    struct WithDetails {
        const DrawDetailsStore& details;
    };
    static constexpr int kDateColumn = 2;
    static constexpr int kFirstPrizeColumn = 3;

    explicit DrawListModel(const CNumbersDataBase& database, QObject* parent = nullptr);
    DrawListModel(const CNumbersDataBase& database, MarkedPosition marked, QObject* parent = nullptr);
    DrawListModel(const CNumbersDataBase& database, WithDetails details, QObject* parent = nullptr);

    void Refill();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString CellText(int row, int column) const;
    QString DetailText(int row, int column) const;
    QVariant Alignment() const;

    const CNumbersDataBase& m_database;
    std::optional<int> m_markedPosition;
    const DrawDetailsStore* m_details = nullptr;
};

} // namespace kestrun
