// FrozenFirstColumn: a table's first column kept in view while it scrolls
// sideways.
#pragma once

#include <QObject>

class QTableView;

namespace kestrun {

// A second view on the table's model and selection lies over the table's
// first column and shows only that column: it scrolls up and down with the
// table, never sideways, so each row stays named by its first cell. It
// takes no focus; a reader reads the row in the table itself. Its header is
// `Header()`, clicked and sorted as the table's own first section is.
class FrozenFirstColumn final : public QObject
{
    Q_OBJECT

public:
    // The table must have its model; the frozen view becomes its child.
    explicit FrozenFirstColumn(QTableView& table);

    QTableView& View() const { return *m_frozen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOnlyTheFirstColumn();
    void Follow();

    QTableView& m_table;
    QTableView* m_frozen;
};

} // namespace kestrun
