/*
 * Lets a dialog be resized, moving each listed control's edges by their share of the growth. The
 * constructor records the rectangles, and an event filter on the dialog calls LayOut at every
 * resize. Each layout starts from the recorded rectangles, not the current ones, so rounding does
 * not add up over repeated resizes.
 */
#include "platform/DialogResizing.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

int Moved(int edge, double share, int change)
{
    // An edge at 100 with share 0.5 and change 25 moves by 12.5, rounded to 13, and lands on 113.
    return edge + static_cast<int>(std::lround(share * change));
}

// The room the screen gives a window, or none known.
QSize RoomOnScreen(const QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

} // namespace

QRect MovedEdges(const QRect& laidOut, const EdgeShares& shares, QSize growth)
{
    const int wider = growth.width();
    const int taller = growth.height();
    return {QPoint(Moved(laidOut.left(), shares.left, wider), Moved(laidOut.top(), shares.top, taller)),
            QPoint(Moved(laidOut.right() + 1, shares.right, wider) - 1,
                   Moved(laidOut.bottom() + 1, shares.bottom, taller) - 1)};
}

QSize WholeTableSize(const QTableView& list)
{
    const int frame = 2 * list.frameWidth();
    return {list.horizontalHeader()->length() + frame,
            list.horizontalHeader()->height() + list.verticalHeader()->length() + frame};
}

DialogResizing::DialogResizing(QWidget& dialog, std::vector<ControlStretch> stretches, QSize minimum,
                               QSize preferred)
    : QObject(&dialog), m_dialog(dialog), m_laidOutSize(dialog.size())
{
    for (const ControlStretch& stretch : stretches) {
        m_placed.push_back({stretch.control, stretch.shares, stretch.control->geometry()});
    }
    dialog.setMinimumSize(minimum);
    // Lifts the maximum before GrowTo, since a dialog of fixed size could not grow.
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog.installEventFilter(this);
    GrowTo(preferred);
    // A hidden dialog gets its resize event only when shown, and an unchanged size sends none, so
    // the first layout is done here.
    LayOut(dialog.size());
}

void DialogResizing::GrowTo(QSize preferred)
{
    if (const QSize room = RoomOnScreen(m_dialog); room.isValid()) {
        preferred = preferred.boundedTo(room);
    }
    m_dialog.resize(preferred.expandedTo(m_dialog.size()));
}

void DialogResizing::SetLaidOutSize(QSize laidOut)
{
    // Set first because a larger minimum can resize the dialog at once, and the filter then lays
    // out against this size.
    m_laidOutSize = laidOut;
    m_dialog.setMinimumSize(laidOut);
    LayOut(m_dialog.size());
}

QSize DialogResizing::Growth() const
{
    return m_dialog.size() - m_laidOutSize;
}

bool DialogResizing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_dialog && event->type() == QEvent::Resize) {
        LayOut(m_dialog.size());
    }
    return QObject::eventFilter(watched, event);
}

void DialogResizing::LayOut(QSize size) const
{
    for (const Placed& placed : m_placed) {
        placed.control->setGeometry(MovedEdges(placed.laidOut, placed.shares, size - m_laidOutSize));
    }
}

} // namespace kestrun
