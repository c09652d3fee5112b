// CKestrunView, the plan's jobs: pattern creation with its stop, random and
// axis-digit extraction, deleting a line, and the changes the prediction
// windows make.
#include <QDialog>
#include <QProgressBar>

#include "core/Extraction.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "platform/BusyPicture.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "ui/AxisDigitDialog.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/MainViewControls.h"
#include "ui/PlayerSession.h"

namespace kestrun {

using namespace main_view;

namespace {

constexpr int kCreationStartProgress = 5;
constexpr int kReadyProgress = 90;
constexpr int kExtractionStartProgress = 20;

} // namespace

void CKestrunView::OnCreatePatterns()
{
    if (m_jobs.IsPending() || !m_exchange.UpdateData(true)) {
        return;
    }
    const CreationRequest request{GridOnForm(), PlayTypeOnForm(), TickedOptions(), m_fields.addMode != 0};
    OpenJobStep();
    std::expected<PatternCreationInput, PlanError> input;
    ChangePlan([&](CKestrunDoc& doc) { input = PrepareCreation(doc, request); });
    if (!input) {
        // The grid went into the plan all the same, and a changed one is a step.
        CloseJobStep();
        m_prompter.ShowMessage(this, FromSjis(input.error().message.bytes), MessageIcon::None);
        return;
    }
    m_jobControls.Lock();
    // The job creates into copies of the plan's lists and hands them back:
    // the plan is changed only here, on the window's thread.
    m_jobs.Start(
        [creation = *input, lists = CreationListsOf(m_doc)](const JobContext& job) mutable {
            RandomGenerator random(SeedFromClock());
            const CreationOutcome outcome =
                CreatePatterns(creation, PlanPatterns{lists.pool, lists.lines}, lists.runningTotal, random,
                               job.Running(), job.Progress());
            return std::pair{outcome, std::move(lists)};
        },
        [this](std::pair<CreationOutcome, CreationLists> created) {
            OnPatternsCreated(created.first, std::move(created.second));
        },
        kCreationStartProgress);
    ShowStatus(Sjis("パターン作成中"));
    SelectDisplay(kDisplayLines);
    m_frame.UpdateCommandStates();
}

// WM_PATTERNS_READY when the creation completed, then WM_PATTERNS_DONE. A
// stopped creation leaves the plan's lines as they were.
void CKestrunView::OnPatternsCreated(CreationOutcome outcome, CreationLists created)
{
    if (outcome == CreationOutcome::Completed) {
        OnPatternsReady(std::move(created));
    }
    OnPatternsDone();
}

void CKestrunView::OnPatternsReady(CreationLists created)
{
    Control<QProgressBar>(*this, id::ProgressBar)->setValue(kReadyProgress);
    ChangePlan([&created](CKestrunDoc& doc) { ShowCreatedLines(doc, std::move(created)); });
    SelectDisplay(kDisplayLines);
    Control<QProgressBar>(*this, id::ProgressBar)->setValue(0);
}

void CKestrunView::OnPatternsDone()
{
    ShowStatus(Sjis("パターン作成終了"));
    SelectDisplay(kDisplayLines);
    m_jobControls.Unlock();
    m_doc.SetModifiedFlag();
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

// The checks both extraction buttons make first; a refusal is shown here.
std::optional<std::size_t> CKestrunView::CheckedExtractionCount()
{
    if (m_jobs.IsPending() || !m_exchange.UpdateData(true)) {
        return std::nullopt;
    }
    const auto count = CheckExtractionCount(m_doc.Lines().Size(), m_fields.extractCount);
    if (!count) {
        m_prompter.Warn(this, ShownText(count.error()));
        return std::nullopt;
    }
    return *count;
}

void CKestrunView::OnExtract()
{
    const auto count = CheckedExtractionCount();
    if (!count) {
        return;
    }
    StartExtraction([count = *count](const PatternList& lines,
                                     RandomGenerator& random) { return ExtractLines(lines, count, random); },
                    m_fields.extractCount);
}

// Both extractions work on a copy of the lines, which replaces them at
// WM_EXTRACT_DONE; they cannot be stopped.
void CKestrunView::StartExtraction(std::function<PatternList(const PatternList&, RandomGenerator&)> extract,
                                   int count)
{
    OpenJobStep();
    m_jobControls.Lock();
    m_jobs.Start(
        [lines = m_doc.Lines(), extract = std::move(extract)](const JobContext&) {
            RandomGenerator random(SeedFromClock());
            return extract(lines, random);
        },
        [this](PatternList kept) { OnExtractDone(std::move(kept)); }, kExtractionStartProgress);
    ShowStatus(Sjis(Format("%d口抽出中", count)));
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnExtractDone(PatternList kept)
{
    ChangePlan([&kept](CKestrunDoc& doc) { ShowExtractedLines(doc, std::move(kept)); });
    SelectDisplay(kDisplayLines);
    ShowStatus(Sjis(Format("%d口抽出完了", static_cast<int>(m_doc.Lines().Size()))));
    m_jobControls.Unlock();
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnDeleteLine()
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    std::expected<void, ExtractionError> deleted;
    ChangePlan([this, &deleted](CKestrunDoc& doc) { deleted = DeleteLine(doc, m_fields.lineToDelete); });
    if (!deleted) {
        m_prompter.Warn(this, ShownText(deleted.error()));
        return;
    }
    SelectDisplay(kDisplayLines);
    ShowStatus(Sjis(Format("%d番を削除しました", m_fields.lineToDelete)));
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnAxisExtract()
{
    const auto count = CheckedExtractionCount();
    if (!count) {
        return;
    }
    CJikuNumSelDlg dialog(this, m_prompter, m_session.CurrentAxisTexts(), m_doc.DigitGrid(),
                          m_doc.LineKind());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    StartExtraction(
        [count = *count, axis = dialog.Axis(), span = m_doc.LineDigits()](const PatternList& lines,
                                                                          RandomGenerator& random) {
            return ExtractAroundAxis(lines, count, axis, random, span);
        },
        m_fields.extractCount);
}

void CKestrunView::ApplyPlanChange(const std::function<void(CKestrunDoc&)>& change,
                                   const std::string& sjisStatus)
{
    ChangePlan(change);
    SelectDisplay(kDisplayLines);
    m_doc.SetModifiedFlag();
    ShowPlan(sjisStatus);
}

// The plan is on the form already; the status says what became of it.
void CKestrunView::ShowPlan(const std::string& sjisStatus)
{
    ShowStatus(sjisStatus);
    FindControl(*this, id::JudgeButton)->setEnabled(!m_doc.Lines().Empty());
    m_frame.UpdateCommandStates();
}

// Waits for the job on the plan, whose result then goes to the plan it
// started from.
void CKestrunView::StopPlanJobs()
{
    m_jobs.StopAndWait(JobRunner::StoppedResult::Deliver);
}

} // namespace kestrun
