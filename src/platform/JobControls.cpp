/*
 * Disables a window's controls for the length of a job and looks after the keyboard focus. Lock
 * records the focused widget, and Unlock relies on that record, so the two are called in pairs.
 * The focus pointers are QPointers and turn null if their widget is destroyed meanwhile.
 */
#include "platform/JobControls.h"

#include <QApplication>

#include <algorithm>

#include "platform/DialogBuilder.h"

namespace kestrun {

JobControls::JobControls(const QWidget& window, std::span<const int> locked, int stop, StopWhenIdle whenIdle)
    : m_stop(stop != 0 ? FindControl(window, stop) : nullptr), m_whenIdle(whenIdle)
{
    for (const int id : locked) {
        m_locked.push_back(FindControl(window, id));
    }
    if (m_stop != nullptr) {
        m_stop->setEnabled(m_whenIdle == StopWhenIdle::Enabled);
    }
}

void JobControls::Lock()
{
    m_focusBefore = QApplication::focusWidget();
    // The stop control is enabled first, since a disabled widget can't take the focus, and focused
    // before the locking, so Qt has no focus to move.
    if (m_stop != nullptr) {
        m_stop->setEnabled(true);
        if (HoldsLockedFocus()) {
            m_stop->setFocus();
        }
    }
    for (QWidget* control : m_locked) {
        control->setEnabled(false);
    }
    // Without a stop control Qt moved the focus on to the next control.
    m_focusAfterLock = m_stop == nullptr && HoldsLockedFocus() ? QApplication::focusWidget() : nullptr;
}

void JobControls::Unlock()
{
    // Enabled before the focus returns, for the same reason.
    for (QWidget* control : m_locked) {
        control->setEnabled(true);
    }
    if (m_stop == nullptr) {
        // Back to where it was, unless the player has moved it since.
        if (m_focusAfterLock != nullptr && QApplication::focusWidget() == m_focusAfterLock) {
            m_focusBefore->setFocus();
        }
        return;
    }
    // Handed back before the stop control may be disabled below, which would push the focus
    // elsewhere.
    if (m_stop->hasFocus() && m_focusBefore != nullptr) {
        m_focusBefore->setFocus();
    }
    m_stop->setEnabled(m_whenIdle == StopWhenIdle::Enabled);
}

bool JobControls::HoldsLockedFocus() const
{
    return m_focusBefore != nullptr && std::ranges::find(m_locked, m_focusBefore.data()) != m_locked.end();
}

} // namespace kestrun
