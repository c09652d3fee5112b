// CKestrunView, text output: the purchase list and the result report as the
// form shows them, saved as text files or printed.
#include "document/KestrunDoc.h"
#include "document/TextReports.h"
#include "platform/TextOutput.h"
#include "resources/ResourceIds.h"
#include "ui/CommandReasons.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"

namespace kestrun {

// The reports read the lines, so they wait while a job writes them.
void CKestrunView::BindReportCommands()
{
    const auto whyNoLinesText = [this] {
        if (m_jobs.IsPending()) {
            return command_reason::JobRunning();
        }
        return m_doc.LinesText().empty() ? command_reason::NoLines() : QString();
    };
    const auto whyNoResultText = [this] {
        if (m_jobs.IsPending()) {
            return command_reason::JobRunning();
        }
        return m_doc.ResultText().empty() ? command_reason::JudgeFirst() : QString();
    };
    m_frame.BindExplainedCommand(
        id::LinesTextOutput, [this] { SaveTextReport(*this, m_prompter, PurchaseListFromForm()); },
        whyNoLinesText);
    m_frame.BindExplainedCommand(
        id::ResultTextOutput, [this] { SaveTextReport(*this, m_prompter, ResultReportFromForm()); },
        whyNoResultText);
    m_frame.BindExplainedCommand(
        id::LinesPrint, [this] { PrintTextReport(*this, m_prompter, PurchaseListFromForm()); },
        whyNoLinesText);
    m_frame.BindExplainedCommand(
        id::ResultPrint, [this] { PrintTextReport(*this, m_prompter, ResultReportFromForm()); },
        whyNoResultText);
}

ReportPieces CKestrunView::PurchaseListFromForm()
{
    return PurchaseListOf(m_doc);
}

ReportPieces CKestrunView::ResultReportFromForm()
{
    return ResultReportOf(m_doc);
}

} // namespace kestrun
