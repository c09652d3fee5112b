// CKestrunView, undo and redo: the steps the plan's changes leave, and the
// form showing the plan a step returns to.
#include <utility>

#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "document/PlanHistory.h"
#include "platform/DocumentManager.h"
#include "resources/ResourceIds.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"

namespace kestrun {

void CKestrunView::BindUndoCommands()
{
    for (const auto& [step, command] :
         {std::pair{PlanStep::Undo, id::EditUndo}, std::pair{PlanStep::Redo, id::EditRedo}}) {
        m_frame.BindCommand(
            command, [this, step] { OnPlanStep(step); }, [this, step] { return CanTake(step); });
    }
}

// A job's result lands on the plan it started from, so the plan moves
// through no step while one runs.
bool CKestrunView::PlanJobsIdle() const
{
    return !m_jobs.IsPending() && !m_downloads.IsPending();
}

void CKestrunView::ChangePlan(const std::function<void(CKestrunDoc&)>& change, int field)
{
    if (m_jobStep) {
        const PlanChangeScope command(m_doc);
        change(m_doc);
        return;
    }
    PlanState before = StateOf(m_doc);
    {
        const PlanChangeScope command(m_doc);
        change(m_doc);
    }
    m_documents.History().Record(std::move(before), m_doc, field);
    // At once: Ctrl+Z may come before the next idle update.
    m_frame.UpdateCommandStates();
}

// Called before the job's first change and before it starts: no worker
// writes the lines while they are copied.
void CKestrunView::OpenJobStep()
{
    if (!m_jobStep) {
        m_jobStep = StateOf(m_doc);
    }
}

// After the last of the jobs under way: what they and the form changed
// meanwhile is one step.
void CKestrunView::CloseJobStep()
{
    if (m_jobStep && PlanJobsIdle()) {
        m_documents.History().Record(std::move(*m_jobStep), m_doc);
        m_jobStep.reset();
    }
}

bool CKestrunView::CanTake(PlanStep step) const
{
    const PlanHistory& history = m_documents.History();
    return PlanJobsIdle() && (step == PlanStep::Undo ? history.CanUndo() : history.CanRedo());
}

// The form's own values (counts to extract, the line to delete) stay as
// typed: the restored plan shows without them.
void CKestrunView::OnPlanStep(PlanStep step)
{
    if (!CanTake(step)) {
        return;
    }
    PlanHistory& history = m_documents.History();
    if (step == PlanStep::Undo) {
        history.Undo(m_doc);
    } else {
        history.Redo(m_doc);
    }
    ShowPlan(Sjis(step == PlanStep::Undo ? "元に戻しました" : "やり直しました"));
}

} // namespace kestrun
