// WindowThreadCalls: calls any thread hands to the thread of a window.
#pragma once

#include <QObject>

#include <functional>

namespace kestrun {

// Runs the calls any thread posts on the thread this object lives on (the
// window's), in the order posted; calls still queued when it goes are
// dropped. For what a job tells a window while it runs, such as progress or
// a change of the history.
class WindowThreadCalls final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void Post(std::function<void()> call);

protected:
    bool event(QEvent* event) override;
};

} // namespace kestrun
