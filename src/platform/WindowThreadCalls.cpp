#include "platform/WindowThreadCalls.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/ThreadHandover.h"

namespace kestrun {

namespace {

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CallEvent final : public QEvent
{
public:
    explicit CallEvent(std::function<void()> call) : QEvent(kCallEvent), m_call(std::move(call)) {}
    void Run() const { m_call(); }

private:
    std::function<void()> m_call;
};

} // namespace

void WindowThreadCalls::Post(std::function<void()> call)
{
    // Made before the release, so the receiver sees all of it.
    auto* event = new CallEvent(std::move(call));
    ReleaseToWindowThread(*this);
    QCoreApplication::postEvent(this, event);
}

bool WindowThreadCalls::event(QEvent* event)
{
    // Before anything of the event is read: a worker made it.
    AcquireFromWorker(*this);
    if (event->type() != kCallEvent) {
        return QObject::event(event);
    }
    static_cast<CallEvent*>(event)->Run();
    return true;
}

} // namespace kestrun
