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
    CreationRequest request;
    request.grid = m_fields.grid;
    request.playType = static_cast<PlayType>(m_fields.playType);
    request.ticked =
        ReductionOptions{m_fields.kReductionBox != 0, m_fields.kReductionSet != 0,
                         ClassExclusions{m_fields.excludeAll != 0, m_fields.excludeTriple != 0,
                                         m_fields.excludeDoubleDouble != 0, m_fields.excludeDouble != 0,
                                         m_fields.excludeSingle != 0}};
    request.addMode = m_fields.addMode != 0;
    OpenJobStep();
    const auto input = PrepareCreation(m_doc, request);
    if (!input) {
        // The grid went into the plan all the same, and a changed one is a step.
        CloseJobStep();
        m_prompter.ShowMessage(this, FromSjis(input.error().message.bytes), MessageIcon::None);
        return;
    }
    CopyDocumentToFields();
    if (!request.addMode) {
        m_fields.countBeforeReduction = 0;
        m_fields.countAfterReduction = 0;
    }
    m_jobControls.Lock();
    // The plan's lines and the running total are the view's own: nothing
    // else touches them while the job writes them, and the document outlives
    // the job.
    m_jobs.Start(
        [this, creation = *input](const JobContext& job) {
            RandomGenerator random(SeedFromClock());
            return CreatePatterns(creation, PlanPatterns{m_doc.m_patternPool, m_doc.m_lines}, m_runningTotal,
                                  random, job.Running(), job.Progress());
        },
        [this](CreationOutcome outcome) { OnPatternsCreated(outcome); }, kCreationStartProgress);
    m_fields.status = Sjis("パターン作成中");
    SelectDisplay(kDisplayLines);
    WriteFields();
    ShowDisplayChoice();
    m_frame.UpdateCommandStates();
}

// WM_PATTERNS_READY when the creation completed, then WM_PATTERNS_DONE.
void CKestrunView::OnPatternsCreated(CreationOutcome outcome)
{
    if (outcome == CreationOutcome::Completed) {
        OnPatternsReady();
    }
    OnPatternsDone();
}

void CKestrunView::OnPatternsReady()
{
    Control<QProgressBar>(*this, id::ProgressBar)->setValue(kReadyProgress);
    ShowCreatedLines(m_doc, m_runningTotal);
    m_fields.countBeforeReduction = m_doc.m_countBeforeReduction;
    m_fields.countAfterReduction = m_doc.m_countAfterReduction;
    m_fields.status = Sjis("パターン作成中");
    SelectDisplay(kDisplayLines);
    WriteFields();
    ShowDisplayChoice();
    Control<QProgressBar>(*this, id::ProgressBar)->setValue(0);
}

void CKestrunView::OnPatternsDone()
{
    m_fields.status = Sjis("パターン作成終了");
    SelectDisplay(kDisplayLines);
    WriteFields();
    ShowDisplayChoice();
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
    const auto count = CheckExtractionCount(m_doc.m_lines.Size(), m_fields.extractCount);
    if (!count) {
        m_prompter.Warn(this, count.error().message.bytes);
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
        [lines = m_doc.m_lines, extract = std::move(extract)](const JobContext&) {
            RandomGenerator random(SeedFromClock());
            return extract(lines, random);
        },
        [this](PatternList kept) { OnExtractDone(std::move(kept)); }, kExtractionStartProgress);
    m_fields.status = Sjis(Format("%d口抽出中", count));
    WriteFields();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnExtractDone(PatternList kept)
{
    m_doc.m_lines = std::move(kept);
    ShowExtractedLines(m_doc);
    ShowLinesAfterEdit();
    m_fields.status = Sjis(Format("%d口抽出完了", static_cast<int>(m_doc.m_lines.Size())));
    m_jobControls.Unlock();
    WriteFields();
    CloseJobStep();
    m_frame.UpdateCommandStates();
}

// The lines changed and the judging result went with them.
void CKestrunView::ShowLinesAfterEdit()
{
    CopyJudgingToFields();
    m_fields.countAfterReduction = m_doc.m_countAfterReduction;
    SelectDisplay(kDisplayLines);
    WriteFields();
    ShowDisplayChoice();
}

void CKestrunView::OnDeleteLine()
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    std::expected<void, ExtractionError> deleted;
    ChangePlan([this, &deleted](CKestrunDoc& doc) { deleted = DeleteLine(doc, m_fields.lineToDelete); });
    if (!deleted) {
        m_prompter.Warn(this, deleted.error().message.bytes);
        return;
    }
    ShowLinesAfterEdit();
    m_fields.status = Sjis(Format("%d番を削除しました", m_fields.lineToDelete));
    WriteFields();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnAxisExtract()
{
    const auto count = CheckedExtractionCount();
    if (!count) {
        return;
    }
    CJikuNumSelDlg dialog(this, m_prompter, m_session.CurrentAxisTexts());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const auto axis = CheckAxisTexts(dialog.Texts(), m_doc.m_digitGrid);
    if (!axis) {
        m_prompter.Warn(this, axis.error().message.bytes);
        return;
    }
    StartExtraction(
        [count = *count, axis = *axis](const PatternList& lines, RandomGenerator& random) {
            return ExtractAroundAxis(lines, count, axis, random);
        },
        m_fields.extractCount);
}

void CKestrunView::ApplyPlanChange(const std::function<void(CKestrunDoc&)>& change, FormRefresh refresh,
                                   const std::string& sjisStatus)
{
    ChangePlan(change);
    if (refresh == FormRefresh::WholeForm) {
        ShowWholePlan();
    } else {
        CopyJudgingToFields();
        m_fields.drawNumber = m_doc.m_drawNumber;
        m_fields.countAfterReduction = m_doc.m_countAfterReduction;
    }
    SelectDisplay(kDisplayLines);
    m_doc.SetModifiedFlag();
    ShowPlan(sjisStatus);
}

// The form takes the whole plan: the grid, the options and the play type too.
void CKestrunView::ShowWholePlan()
{
    CopyDocumentToFields();
    EnablePlayTypeOptions();
    m_runningTotal = m_doc.m_countBeforeReduction;
}

// The fields taken from the plan go on the form with the status that says
// what became of them.
void CKestrunView::ShowPlan(const std::string& sjisStatus)
{
    m_fields.status = sjisStatus;
    WriteFields();
    ShowDisplayChoice();
    FindControl(*this, id::JudgeButton)->setEnabled(!m_doc.m_lines.Empty());
    m_frame.UpdateCommandStates();
}

} // namespace kestrun
