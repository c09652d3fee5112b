/*
 * Moves a dialog's controls as its size changes. The constructor records the dialog's size and
 * each control's rectangle as a baseline, so the dialog must be fully laid out by then; an event
 * filter afterwards calls LayOut on each resize. LayOut works from the baseline and not from the
 * last result, so rounding does not build up.
 */
#include "platform/DialogResizing.h"

#include <QEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

// Share 0 leaves the edge in place and 1 moves it by the full change: edge 100, share 0.5 and
// change 31 give 100 + 16 = 116.
int Moved(int edge, double share, int change)
{
    return edge + static_cast<int>(std::lround(share * change));
}

// The room the screen gives a window, or none known.
QSize RoomOnScreen(const QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

} // namespace

DialogResizing::DialogResizing(QWidget& dialog, std::vector<ControlStretch> stretches, QSize minimum,
                               QSize preferred)
    : QObject(&dialog), m_dialog(dialog), m_laidOutSize(dialog.size())
{
    for (const ControlStretch& stretch : stretches) {
        m_placed.push_back({stretch.control, stretch.shares, stretch.control->geometry()});
    }
    dialog.setMinimumSize(minimum);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog.installEventFilter(this);
    GrowTo(preferred);
    // Needed even after GrowTo, since Qt sends no resize event at once when the size is unchanged
    // or the dialog is hidden.
    LayOut(dialog.size());
}

void DialogResizing::GrowTo(QSize preferred)
{
    if (const QSize room = RoomOnScreen(m_dialog); room.isValid()) {
        preferred = preferred.boundedTo(room);
    }
    // The current size is applied last, so it wins over the screen's limit and the dialog never
    // shrinks here.
    m_dialog.resize(preferred.expandedTo(m_dialog.size()));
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
    const int wider = size.width() - m_laidOutSize.width();
    const int taller = size.height() - m_laidOutSize.height();
    for (const Placed& placed : m_placed) {
        const QRect& r = placed.laidOut;
        const EdgeShares& s = placed.shares;
        // Edges, not sizes, move: neighbours sharing an edge stay neighbours.
        placed.control->setGeometry(QRect(
            QPoint(Moved(r.left(), s.left, wider), Moved(r.top(), s.top, taller)),
            QPoint(Moved(r.right() + 1, s.right, wider) - 1, Moved(r.bottom() + 1, s.bottom, taller) - 1)));
    }
}

} // namespace kestrun
