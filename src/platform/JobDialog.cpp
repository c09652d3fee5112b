/*
 * Ties a dialog's closing to its background job: done settles a pending job before QDialog closes,
 * so no handler runs afterwards for it.
 */
#include "platform/JobDialog.h"

namespace kestrun {

JobDialog::JobDialog(QWidget* parent, Prompter& prompter) : QDialog(parent), m_prompter(prompter) {}

JobDialog::~JobDialog() = default;

void JobDialog::SetJobControls(std::initializer_list<int> locked, int stop,
                               JobControls::StopWhenIdle whenIdle)
{
    m_controls = JobControls(*this, std::span(locked.begin(), locked.size()), stop, whenIdle);
}

void JobDialog::done(int result)
{
    if (m_jobs.IsPending()) {
        // Set only around the wait, where a delivered handler can read it.
        m_closing = true;
        if (m_keepStoppedResults) {
            m_jobs.StopAndWait(JobRunner::StoppedResult::Deliver);
        } else {
            DiscardJob();
        }
        m_closing = false;
    }
    QDialog::done(result);
}

void JobDialog::DiscardJob()
{
    if (m_jobs.IsPending()) {
        m_jobs.StopAndWait(JobRunner::StoppedResult::Discard);
        // A dropped result never reaches StartJob's wrapper, which otherwise unlocks.
        m_controls.Unlock();
    }
}

} // namespace kestrun
