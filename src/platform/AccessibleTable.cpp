/*
 * Presents a painted widget to a screen reader as a table whose cells are made on demand.
 * TableAccessible owns the TableReading and, when a place is first asked for, creates a
 * CellAccessible, registers it with Qt and keeps its id. Cells refer to that same reading and call
 * its functions at each query, so they follow the picture without being told of changes. The table
 * deletes its cells when it goes, which keeps their reference from outliving the reading.
 */
#include "platform/AccessibleTable.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>

namespace kestrun {
namespace {

// One value of the table.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CellAccessible(QWidget& widget, const TableReading& reading, int row, int column)
        : m_widget(&widget), m_reading(reading), m_row(row), m_column(column)
    {
    }

    bool isValid() const override { return m_widget != nullptr; }
    // A cell has no QObject behind it; it is reached through its table and the id Qt gave it.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text kind) const override
    {
        // The reading's functions are called only for a place the table has now, so they need not
        // handle stale rows or columns.
        if (m_widget == nullptr || !InTable()) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name:
            return m_reading.cellName(m_row, m_column);
        case QAccessible::Value:
            return m_reading.cellValue(m_row, m_column);
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (m_widget == nullptr || !InTable()) {
            return {};
        }
        const QRect cell = m_reading.cellRect(m_row, m_column);
        // The reading answers in the widget's coordinates, but accessibility wants the screen's.
        // An empty rectangle stays empty instead of becoming a point on the screen.
        return cell.isEmpty() ? QRect() : QRect(m_widget->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = m_widget == nullptr || !m_widget->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed because the second base lies at another address than the object's
        // start, which a void pointer could not correct later.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // A cell kept from a larger table reads nothing once the table shrinks.
    bool InTable() const { return m_row < m_reading.rowCount() && m_column < m_reading.columnCount(); }

    // Turns null by itself when the widget is destroyed, which the checks above rely on.
    QPointer<QWidget> m_widget;
    const TableReading& m_reading; // the table's, which deletes its cells first
    int m_row;
    int m_column;
};

class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    TableAccessible(QWidget& widget, TableReading reading)
        : QAccessibleWidget(&widget, reading.role), m_reading(std::move(reading))
    {
    }
    ~TableAccessible() override
    {
        // Deleting by id also removes the cell from Qt's registry. This body runs before the
        // members are destroyed, so m_reading still exists while the cells go.
        for (const auto& [place, id] : m_cells) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    TableAccessible(const TableAccessible&) = delete;
    TableAccessible& operator=(const TableAccessible&) = delete;

    QString text(QAccessible::Text kind) const override
    {
        // The name and description functions are optional; where one is unset, the widget's own
        // text is used.
        if (kind == QAccessible::Name && m_reading.name) {
            return m_reading.name();
        }
        if (kind == QAccessible::Description && m_reading.description) {
            return m_reading.description();
        }
        return QAccessibleWidget::text(kind);
    }

    // The cells are the only children reported; child widgets are not listed.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        // Cells are numbered row by row: with 4 columns, index 6 is row 1, column 2. Without
        // columns childCount() is 0, so the division is never reached.
        return index >= 0 && index < childCount() ? cellAt(index / columns, index % columns) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        // The reverse of child(): row 1, column 2 of 4 columns gives 6. The parent check turns
        // away cells of another table.
        return cell != nullptr && child->parent() == this
                   ? cell->rowIndex() * columnCount() + cell->columnIndex()
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Tries the cells in order and creates those not asked for before. One without a painted
        // place has an empty rectangle and so is never hit.
        for (int index = 0; index < childCount(); ++index) {
            if (child(index)->rect().contains(x, y)) {
                return child(index);
            }
        }
        return nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Other interface kinds go to the base, so what a plain widget offers stays available.
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        // A new map entry starts at 0, which stands for a cell not made yet. Entries stay when the
        // table shrinks and serve again if it grows back.
        QAccessible::Id& id = m_cells[{row, column}];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(*widget(), m_reading, row, column));
        }
        return QAccessible::accessibleInterface(id);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return m_reading.columnHeader(column); }
    QString rowDescription(int row) const override { return m_reading.rowHeader(row); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return m_reading.columnCount(); }
    int rowCount() const override { return m_reading.rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells read the picture as it stands; nothing of theirs is kept.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TableReading m_reading;
    // Mutable because Qt's lookups are const, yet the first request for a cell has to record its
    // id.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
};

} // namespace

// The count, header and cell functions are called without a test, so the caller must set them;
// calling an empty std::function throws.
QAccessibleInterface* NewAccessibleTable(QWidget& widget, TableReading reading)
{
    return new TableAccessible(widget, std::move(reading));
}

} // namespace kestrun
