#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/JobControl.h"

class QProgressBar;

namespace kestrun {

class BusyPicture;

// What a job's function gets on its worker thread: the running flag to poll
// and the progress to write.
class JobContext
{
public:
    JobContext(RunningFlag& running, std::atomic<int>& progress);

    RunningFlag& Running() const { return m_running; }
    // A sink writing the progress value the window's timer copies to the bar.
    ProgressSink Progress() const;

private:
    RunningFlag& m_running;
    std::atomic<int>& m_progress;
};

// Runs a window's background jobs one at a time. A job is a work function
// and a completion handler: the work runs on a worker thread with the inputs
// it captured and returns its result; the handler receives that result on
// the window's thread. Every 100 ms the progress goes to the progress bar,
// every second the busy picture steps; both end before the handler runs.
//
// The work takes its inputs by value and touches nothing of the window but
// what outlives the runner: the window may go while the work still runs,
// and the runner's destructor then stops the job, waits for it and drops its
// result.
class JobRunner final : public QObject
{
    Q_OBJECT

public:
    // What StopAndWait does with the result of the job it stopped.
    enum class StoppedResult {
        Discard, // the handler is not called
        Deliver, // the handler receives it at once
    };

    JobRunner();
    ~JobRunner() override;
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    void AttachProgressBar(QProgressBar& bar);
    void AttachBusyPicture(BusyPicture& picture);

    // Sets the running flag to 1 and the progress bar to `startProgress`,
    // starts the timers and runs `work` (Result(const JobContext&)) on the
    // worker; `done` (void(Result), or void() for work returning nothing)
    // follows on this thread. A window starts a job when none is pending, or
    // from the handler of the previous one.
    template <typename Work, typename Done> void Start(Work work, Done done, int startProgress = 0);

    // True from Start until the handler has been called or the result
    // dropped.
    bool IsPending() const { return m_pending; }
    // Asks the job to end at its next step; its handler still follows.
    void Stop() { m_running.store(0); }
    // True once Stop was called for the job under way or just ended.
    bool StopRequested() const { return m_running.load() == 0; }
    int Progress() const { return m_progress.load(); }

    // Stops the job under way and waits for it.
    void StopAndWait(StoppedResult result);

private:
    using Completion = std::move_only_function<void()>;
    using ErasedWork = std::move_only_function<Completion(const JobContext&)>;

    void StartWorker(ErasedWork work, int startProgress);
    void EndDisplay();
    void Join();
    bool event(QEvent* event) override;

    QProgressBar* m_progressBar = nullptr;
    BusyPicture* m_busyPicture = nullptr;
    QTimer m_progressTimer;
    QTimer m_busyTimer;
    RunningFlag m_running{0};
    std::atomic<int> m_progress{0};
    bool m_pending = false;
    std::jthread m_worker;
};

template <typename Work, typename Done> void JobRunner::Start(Work work, Done done, int startProgress)
{
    using Result = std::invoke_result_t<Work&, const JobContext&>;
    StartWorker(
        [work = std::move(work), done = std::move(done)](const JobContext& job) mutable -> Completion {
            if constexpr (std::is_void_v<Result>) {
                work(job);
                return [done = std::move(done)]() mutable { done(); };
            } else {
                return [done = std::move(done), result = work(job)]() mutable { done(std::move(result)); };
            }
        },
        startProgress);
}

} // namespace kestrun
