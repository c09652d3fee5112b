/*
 * Makes a form's grid of digit buttons, a column per position, usable from the keyboard. Each
 * column has one tab stop, and the arrow keys move the focus between cells. The object filters the
 * buttons' events: an arrow key only moves the focus, and the focus event that follows moves the
 * column's tab stop, so clicks and arrows share one path.
 */
#include "ui/DigitGridKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <algorithm>

#include "platform/DialogBuilder.h"
#include "resources/PositionNames.h"

namespace kestrun {

// Parented to the form, which deletes it. The form's buttons must already exist, since they are
// looked up here.
DigitGridKeys::DigitGridKeys(QWidget& form, int firstDigitId) : QObject(&form)
{
    for (int position = 0; position < kPositionCount; ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            const auto p = static_cast<std::size_t>(position);
            const auto d = static_cast<std::size_t>(digit);
            // Relies on consecutive ids, position by position: digit 3 of position 2 is
            // firstDigitId + 2 * kDigitCount + 3.
            m_buttons[p][d] = Control<QAbstractButton>(form, firstDigitId + position * kDigitCount + digit);
            m_buttons[p][d]->installEventFilter(this);
            m_buttons[p][d]->setAccessibleName(QString::fromStdString(CellName(position, digit)));
        }
        // Until the column first gets the focus, its digit 0 is the tab stop.
        MakeTabStop(position, 0);
    }
    ChainColumnByColumn();
}

// Tab leaves a column for the next one from whichever digit it stands on,
// so the chain runs down each column in turn.
void DigitGridKeys::ChainColumnByColumn()
{
    QAbstractButton* previous = nullptr;
    for (const auto& column : m_buttons) {
        for (QAbstractButton* button : column) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, button);
            }
            // Carried across columns, so the last digit of one column is linked to the first of
            // the next.
            previous = button;
        }
    }
}

std::optional<DigitGridKeys::Cell> DigitGridKeys::CellOf(const QObject* button) const
{
    for (std::size_t p = 0; p < m_buttons.size(); ++p) {
        const auto found = std::ranges::find(m_buttons[p], button);
        if (found != m_buttons[p].end()) {
            return Cell{static_cast<int>(p), static_cast<int>(found - m_buttons[p].begin())};
        }
    }
    // The object is none of the grid's buttons.
    return std::nullopt;
}

// Only the column's current digit takes the focus from Tab; the others are
// reached by the arrows or a click.
void DigitGridKeys::MakeTabStop(int position, int digit)
{
    const auto p = static_cast<std::size_t>(position);
    for (int other = 0; other < kDigitCount; ++other) {
        // ClickFocus still allows setFocus from code, which the arrow keys depend on.
        m_buttons[p][static_cast<std::size_t>(other)]->setFocusPolicy(other == digit ? Qt::StrongFocus
                                                                                     : Qt::ClickFocus);
    }
}

bool DigitGridKeys::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<Cell> cell = CellOf(watched);
    if (!cell) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        MakeTabStop(cell->position, cell->digit);
        // False passes the event on, so the button still handles gaining the focus itself.
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    int position = cell->position;
    int digit = cell->digit;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
        // Clamped, not wrapped: Up on digit 0 stays there, as do the other arrows at their edges.
        digit = std::max(0, digit - 1);
        break;
    case Qt::Key_Down:
        digit = std::min(kDigitCount - 1, digit + 1);
        break;
    case Qt::Key_Left:
        position = std::max(0, position - 1);
        break;
    case Qt::Key_Right:
        position = std::min(kPositionCount - 1, position + 1);
        break;
    default:
        return false;
    }
    // The new button's FocusIn comes back through this filter and updates its column's tab stop.
    m_buttons[static_cast<std::size_t>(position)][static_cast<std::size_t>(digit)]->setFocus(
        Qt::OtherFocusReason);
    // Consumes the key, even at an edge, so the button's own arrow handling does not move the
    // focus as well.
    return true;
}

} // namespace kestrun
