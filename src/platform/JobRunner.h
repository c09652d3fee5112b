#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

#include "core/JobControl.h"
#include "platform/JobMessage.h"

class QProgressBar;

namespace kestrun {

class BusyPicture;

// What a job's function gets on its worker thread: the running flag to poll,
// the progress to write, and the one way to report, posting a message to the
// window that started it.
class JobContext
{
public:
    JobContext(QObject& receiver, RunningFlag& running, std::atomic<int>& progress);

    RunningFlag& Running() const { return m_running; }
    // A sink writing the progress value timer 1 copies to the bar.
    ProgressSink Progress() const;
    void Post(JobMessage message) const;

private:
    QObject& m_receiver;
    RunningFlag& m_running;
    std::atomic<int>& m_progress;
};

// Runs a window's background jobs one at a time. The job is a plain function
// taking its inputs as they were handed over before the start; it runs on a
// worker thread and reports only by posting messages, which reach the
// window's handler on the window's thread. Timer 1 (100 ms) copies the
// progress to the progress bar, timer 2 (1000 ms) steps the busy picture.
//
// Declare the runner after the data its jobs write: it is then destroyed
// first, and its destructor stops and joins the worker, so the data never
// goes while a job still writes it.
class JobRunner final : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(JobMessage)>;
    using Work = std::function<void(const JobContext&)>;

    static constexpr int kProgressInterval = 100;
    static constexpr int kBusyInterval = 1000;

    explicit JobRunner(Handler handler);
    ~JobRunner() override;
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    void AttachProgressBar(QProgressBar& bar);
    void AttachBusyPicture(BusyPicture& picture);

    // Sets the running flag to 1 and the progress bar to `startProgress`,
    // starts the timers and the worker. A window starts a job when none runs,
    // or from the completion handler of the previous one, whose worker is
    // then ending: Start joins it first.
    void Start(Work work, int startProgress = 0);
    // For the completion handler: stops the timers and empties the bar.
    void EndDisplay();

    // True from Start until the job's function has returned.
    bool IsRunning() const { return m_active.load(); }
    // The stop button writes 0 here.
    RunningFlag& Running() { return m_running; }
    int Progress() const { return m_progress.load(); }

    // Clears the running flag, waits for the worker and hands the messages it
    // posted to the handler at once, so a closing window keeps the job's
    // results.
    void StopAndWait();

    const QTimer& ProgressTimer() const { return m_progressTimer; }
    const QTimer& BusyTimer() const { return m_busyTimer; }

protected:
    bool event(QEvent* event) override;

private:
    void Join();

    Handler m_handler;
    QProgressBar* m_progressBar = nullptr;
    BusyPicture* m_busyPicture = nullptr;
    QTimer m_progressTimer;
    QTimer m_busyTimer;
    RunningFlag m_running{0};
    std::atomic<int> m_progress{0};
    std::atomic<bool> m_active{false};
    std::jthread m_worker;
};

} // namespace kestrun
