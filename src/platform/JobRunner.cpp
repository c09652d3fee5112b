/*
 * Runs a job on a worker thread and hands its result back on the runner's own thread. StartWorker
 * starts the timers and launches the thread; the worker posts a JobDoneEvent, and event() joins
 * it, ends the display and calls the handler. Progress reaches the bar through an atomic number
 * that a timer reads, so the job needs no access to the widget.
 */
#include "platform/JobRunner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>

#include "platform/BusyPicture.h"
#include "platform/ThreadHandover.h"

namespace kestrun {
namespace {

constexpr int kProgressInterval = 100;
constexpr int kBusyInterval = 1000;

const QEvent::Type kJobDoneEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Carries the handler, bound to the job's result, to the window's thread.
class JobDoneEvent final : public QEvent
{
public:
    explicit JobDoneEvent(std::move_only_function<void()> completion)
        : QEvent(kJobDoneEvent), m_completion(std::move(completion))
    {
    }
    std::move_only_function<void()> TakeCompletion() { return std::move(m_completion); }

private:
    std::move_only_function<void()> m_completion;
};

} // namespace

JobContext::JobContext(RunningFlag& running, std::atomic<int>& progress)
    : m_running(running), m_progress(progress)
{
}

ProgressSink JobContext::Progress() const
{
    // Refers to the runner's number, not to this context, so the sink stays usable after the
    // context is gone.
    return [&progress = m_progress](int percent) { progress.store(percent); };
}

JobRunner::JobRunner()
{
    m_progressTimer.setInterval(kProgressInterval);
    m_busyTimer.setInterval(kBusyInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_progressBar != nullptr) {
            m_progressBar->setValue(m_progress.load());
        }
    });
    // No null check: StartWorker starts this timer only with a picture attached.
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { m_busyPicture->Advance(); });
}

// The result posted by a job that ended meanwhile goes with the runner's
// posted events.
JobRunner::~JobRunner()
{
    // The flag goes down first, or Join would wait for the whole job.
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

void JobRunner::StartWorker(ErasedWork work, int startProgress)
{
    // The earlier worker must have ended before the flag goes back to 1, or a job told to stop
    // would run on.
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
    m_pending = true;
    m_worker = std::jthread([this, job = std::move(work)]() mutable {
        auto* done = new JobDoneEvent(job(JobContext(m_running, m_progress)));
        ReleaseToWindowThread(*this);
        QCoreApplication::postEvent(this, done);
    });
}

void JobRunner::StopAndWait(StoppedResult result)
{
    m_running.store(0);
    Join();
    if (result == StoppedResult::Deliver) {
        QCoreApplication::sendPostedEvents(this, kJobDoneEvent);
        return;
    }
    // After Join the finished job's event is already in the queue, so removing it here cannot miss
    // it.
    QCoreApplication::removePostedEvents(this, kJobDoneEvent);
    if (m_pending) {
        m_pending = false;
        EndDisplay();
    }
}

void JobRunner::EndDisplay()
{
    m_progressTimer.stop();
    m_busyTimer.stop();
    if (m_progressBar != nullptr) {
        m_progressBar->setValue(0);
    }
    if (m_busyPicture != nullptr) {
        m_busyPicture->Reset();
    }
}

// The worker has posted its last event and is ending: joined here, so the
// handler may start the next job at once.
bool JobRunner::event(QEvent* event)
{
    AcquireFromWorker(*this);
    if (event->type() != kJobDoneEvent) {
        return QObject::event(event);
    }
    Join();
    // Cleared, and the display reset, before the handler runs: a handler that starts another job
    // would otherwise have its timers stopped and its pending mark lost.
    m_pending = false;
    EndDisplay();
    static_cast<JobDoneEvent*>(event)->TakeCompletion()();
    return true;
}

void JobRunner::Join()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

} // namespace kestrun
