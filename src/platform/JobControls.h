#pragma once

#include <QPointer>
#include <QWidget>

#include <span>
#include <vector>

namespace kestrun {

// The controls a job locks while it runs, and the one that stops it. A
// disabled control gives its focus to the next one, which would leave the
// caret anywhere after every job: while the job runs the stop control holds
// the focus a locked control had, and hands it back after. Without a stop
// control the focus goes back from where Qt moved it.
class JobControls
{
public:
    // Whether the stop control can be pressed while no job runs.
    enum class StopWhenIdle { Enabled, Disabled };

    JobControls() = default;
    // The controls of `window` with the ids given; `stop` 0 for none.
    JobControls(const QWidget& window, std::span<const int> locked, int stop, StopWhenIdle whenIdle);

    void Lock();
    void Unlock();

private:
    bool HoldsLockedFocus() const;

    std::vector<QWidget*> m_locked;
    QWidget* m_stop = nullptr;
    StopWhenIdle m_whenIdle = StopWhenIdle::Enabled;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_focusAfterLock;
};

} // namespace kestrun
