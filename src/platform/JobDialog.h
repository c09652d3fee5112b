#pragma once

#include <QDialog>

#include <initializer_list>
#include <utility>

#include "platform/JobControls.h"
#include "platform/JobRunner.h"
#include "platform/Prompter.h"

namespace kestrun {

// A dialog that runs background jobs. A job locks the controls the dialog
// names and gives the focus to its stop control while it runs. Every way of
// closing stops the job under way and waits for it (jobs end within a step);
// its result is dropped unless the dialog keeps the results of stopped jobs,
// as a window whose job writes the history must.
class JobDialog : public QDialog
{
    Q_OBJECT

public:
    // True from a job's start until its handler has run or its result was
    // dropped.
    bool IsJobPending() const { return m_jobs.IsPending(); }
    void done(int result) override;

protected:
    JobDialog(QWidget* parent, Prompter& prompter);
    ~JobDialog() override;

    // The ids of the controls a job locks and of the control that stops it
    // (0 for none); called once the controls are built.
    void SetJobControls(std::initializer_list<int> locked, int stop = 0,
                        JobControls::StopWhenIdle whenIdle = JobControls::StopWhenIdle::Enabled);
    // Closing hands the result of the job it stops to its handler, which
    // finds IsClosing() true and keeps quiet.
    void KeepResultsOfStoppedJobs() { m_keepStoppedResults = true; }
    bool IsClosing() const { return m_closing; }

    // Locks the controls and starts the job; the controls are unlocked
    // before `done` receives the result (see JobRunner::Start).
    template <typename Work, typename Done> void StartJob(Work work, Done done, int startProgress = 0);
    // Stops the job under way, waits for it and drops its result.
    void DiscardJob();
    JobRunner& Jobs() { return m_jobs; }

    Prompter& m_prompter;

private:
    JobControls m_controls;
    bool m_keepStoppedResults = false;
    bool m_closing = false;
    JobRunner m_jobs;
};

template <typename Work, typename Done> void JobDialog::StartJob(Work work, Done done, int startProgress)
{
    m_controls.Lock();
    m_jobs.Start(
        std::move(work),
        [this, done = std::move(done)](auto&&... result) mutable {
            m_controls.Unlock();
            done(std::forward<decltype(result)>(result)...);
        },
        startProgress);
}

} // namespace kestrun
