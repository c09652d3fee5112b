#include "platform/JobControls.h"

#include <QApplication>

#include <algorithm>

namespace kestrun {

JobControls::JobControls(std::vector<QWidget*> locked, QWidget* stop, StopWhenIdle whenIdle)
    : m_locked(std::move(locked)), m_stop(stop), m_whenIdle(whenIdle)
{
    if (m_stop != nullptr) {
        m_stop->setEnabled(m_whenIdle == StopWhenIdle::Enabled);
    }
}

void JobControls::Lock()
{
    m_focusBefore = QApplication::focusWidget();
    if (m_stop != nullptr) {
        m_stop->setEnabled(true);
        if (HoldsLockedFocus()) {
            m_stop->setFocus();
        }
    }
    for (QWidget* control : m_locked) {
        control->setEnabled(false);
    }
}

void JobControls::Unlock()
{
    for (QWidget* control : m_locked) {
        control->setEnabled(true);
    }
    if (m_stop == nullptr) {
        return;
    }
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
