#include "platform/JobRunner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>

#include <utility>

#include "platform/BusyPicture.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace kestrun {
namespace {

const QEvent::Type kJobMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class JobMessageEvent final : public QEvent
{
public:
    explicit JobMessageEvent(JobMessage message) : QEvent(kJobMessageEvent), m_message(message) {}
    JobMessage Message() const { return m_message; }

private:
    JobMessage m_message;
};

// Qt's event queue orders what a worker wrote before posting ahead of what
// the handler reads, but it locks inside Qt, where ThreadSanitizer cannot
// see it; under ThreadSanitizer the runner states that ordering itself.
void ReleaseToWindowThread([[maybe_unused]] const QObject& receiver)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<QObject*>(&receiver));
#endif
}

void AcquireFromWorker([[maybe_unused]] const QObject& receiver)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<QObject*>(&receiver));
#endif
}

} // namespace

JobContext::JobContext(QObject& receiver, RunningFlag& running, std::atomic<int>& progress)
    : m_receiver(receiver), m_running(running), m_progress(progress)
{
}

ProgressSink JobContext::Progress() const
{
    return [&progress = m_progress](int percent) { progress.store(percent); };
}

void JobContext::Post(JobMessage message) const
{
    auto* event = new JobMessageEvent(message);
    ReleaseToWindowThread(m_receiver);
    QCoreApplication::postEvent(&m_receiver, event);
}

JobRunner::JobRunner(Handler handler) : m_handler(std::move(handler))
{
    m_progressTimer.setInterval(kProgressInterval);
    m_busyTimer.setInterval(kBusyInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_progressBar != nullptr) {
            m_progressBar->setValue(m_progress.load());
        }
    });
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { m_busyPicture->Advance(); });
}

JobRunner::~JobRunner()
{
    m_running.store(0);
    Join();
}

void JobRunner::AttachProgressBar(QProgressBar& bar)
{
    m_progressBar = &bar;
}

void JobRunner::AttachBusyPicture(BusyPicture& picture)
{
    m_busyPicture = &picture;
}

void JobRunner::Start(Work work, int startProgress)
{
    Join();
    m_running.store(1);
    m_progress.store(startProgress);
    if (m_progressBar != nullptr) {
        m_progressBar->setValue(startProgress);
    }
    m_progressTimer.start();
    if (m_busyPicture != nullptr) {
        m_busyTimer.start();
    }
    m_active.store(true);
    m_worker = std::jthread([this, job = std::move(work)] {
        job(JobContext(*this, m_running, m_progress));
        m_active.store(false);
    });
}

void JobRunner::EndDisplay()
{
    m_progressTimer.stop();
    m_busyTimer.stop();
    if (m_progressBar != nullptr) {
        m_progressBar->setValue(0);
    }
}

void JobRunner::StopAndWait()
{
    m_running.store(0);
    Join();
    QCoreApplication::sendPostedEvents(this, kJobMessageEvent);
}

bool JobRunner::event(QEvent* event)
{
    AcquireFromWorker(*this);
    if (event->type() != kJobMessageEvent) {
        return QObject::event(event);
    }
    m_handler(static_cast<JobMessageEvent*>(event)->Message());
    return true;
}

void JobRunner::Join()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

} // namespace kestrun
