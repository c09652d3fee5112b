/*
 * Lays a second table view over the first column of a table and keeps the two in step. The
 * constructor shares the model and selection and links the headers and vertical scroll bars; from
 * then on signals and the viewport's resize events drive it. Follow copies sizes and position, and
 * ShowOnlyTheFirstColumn hides the other columns before calling it.
 */
#include "platform/FrozenFirstColumn.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace kestrun {

FrozenFirstColumn::FrozenFirstColumn(QTableView& table)
    : QObject(&table), m_table(table), m_frozen(new QTableView(&table))
{
    m_frozen->setModel(table.model());
    // Must follow setModel, which gives the view a fresh selection model of its own. Sharing the
    // table's makes a row selected in either view appear selected in both.
    m_frozen->setSelectionModel(table.selectionModel());
    m_frozen->setSelectionBehavior(table.selectionBehavior());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(table.verticalScrollMode());
    m_frozen->setAccessibleName(table.accessibleName());
    // Under the table's scroll bars, over its cells.
    table.viewport()->stackUnder(m_frozen);

    const QHeaderView& header = *table.horizontalHeader();
    auto& frozenHeader = *m_frozen->horizontalHeader();
    frozenHeader.setSectionsClickable(header.sectionsClickable());
    frozenHeader.setSortIndicatorShown(header.isSortIndicatorShown());
    frozenHeader.setSortIndicator(header.sortIndicatorSection(), header.sortIndicatorOrder());
    connect(&header, &QHeaderView::sortIndicatorChanged, this, [this](int section, Qt::SortOrder order) {
        // Only section 0 is visible here; -1 takes the arrow away when the table is sorted by
        // another column.
        m_frozen->horizontalHeader()->setSortIndicator(section == 0 ? 0 : -1, order);
    });
    connect(&header, &QHeaderView::sectionResized, this, [this] { Follow(); });
    connect(table.verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { m_frozen->setRowHeight(row, height); });
    // The two scroll bars drive each other without looping, because setValue emits valueChanged
    // only when the value differs.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, table.verticalScrollBar(),
            &QScrollBar::setValue);
    connect(table.verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    // A model reset or a new column shows every section again.
    connect(table.model(), &QAbstractItemModel::modelReset, this, [this] { ShowOnlyTheFirstColumn(); });
    connect(table.model(), &QAbstractItemModel::columnsInserted, this, [this] { ShowOnlyTheFirstColumn(); });
    // The cells' area, which the scroll bars narrow, tells where to lie.
    table.viewport()->installEventFilter(this);
    ShowOnlyTheFirstColumn();
}

bool FrozenFirstColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table.viewport() && event->type() == QEvent::Resize) {
        Follow();
    }
    return QObject::eventFilter(watched, event);
}

void FrozenFirstColumn::ShowOnlyTheFirstColumn()
{
    // Starts at 1: with five columns, 1 to 4 are hidden and 0 stays.
    for (int column = 1; column < m_table.model()->columnCount(); ++column) {
        m_frozen->setColumnHidden(column, true);
    }
    Follow();
}

// The first column's width and the rows' heights as the table has them,
// over the table's header and cells.
void FrozenFirstColumn::Follow()
{
    const int width = m_table.columnWidth(0);
    m_frozen->setColumnWidth(0, width);
    m_frozen->horizontalHeader()->setFixedHeight(m_table.horizontalHeader()->height());
    m_frozen->verticalHeader()->setDefaultSectionSize(m_table.verticalHeader()->defaultSectionSize());
    const QRect cells = m_table.viewport()->geometry();
    // QRect::bottom() is the last row of pixels inside, hence the + 1. With a frame of 1, a header
    // of 24 and 200 pixels of cells, the viewport runs from 25 to 224 and the height is 224 + 1 -
    // 1 = 224: header and cells together.
    m_frozen->setGeometry(cells.left(), m_table.frameWidth(), width,
                          cells.bottom() + 1 - m_table.frameWidth());
}

} // namespace kestrun
