// CKestrunView: the main view, the form inside the main frame. Its code is
// split by concern over MainView*.cpp.
#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AxisExtraction.h"
#include "core/DigitGrid.h"
#include "core/Judging.h"
#include "core/PatternCreation.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/RandomGenerator.h"
#include "database/ResultDownload.h"
#include "document/PlanChange.h"
#include "document/PlanCommands.h"
#include "document/PlanHistory.h"
#include "document/TextReports.h"
#include "platform/DataExchange.h"
#include "platform/JobControls.h"
#include "platform/JobRunner.h"

class QAction;
class QPlainTextEdit;

namespace kestrun {

class BusyPicture;
class CKestrunDoc;
class CMainFrame;
class DialogResizing;
class DocumentManager;
class PlayerSession;
class Prompter;
class SettingsStore;

// What a download of a draw's result hands back: what it read, kept even
// when it failed part way, and how it ended.
struct DownloadedResult {
    DrawResult result;
    std::expected<void, DownloadError> outcome;
    bool fromHistory = false; // the draw and its prizes were stored: nothing was fetched
};

// CKestrunView, the main view. The main form: the digit grid, the play type and reduction options, the
// random digit selection, the purchase lines and the judging area. It
// collects what the user entered, hands it to the plan commands and the
// jobs, and shows what they leave in the document.
class CKestrunView final : public QWidget
{
    Q_OBJECT

public:
    // Builds the form as a child of the frame; the caller makes it the
    // frame's central widget and sets it up with OnInitialUpdate.
    CKestrunView(DocumentManager& documents, CMainFrame& frame, SettingsStore& settings, Prompter& prompter,
                 PlayerSession& session);
    ~CKestrunView() override;
    CKestrunView(const CKestrunView&) = delete;
    CKestrunView& operator=(const CKestrunView&) = delete;

    // Setting up for a new or opened document: ranges, colours, the
    // document's fields in the controls.
    void OnInitialUpdate();
    // True from the start of a job on the plan's lines until its end is shown.
    bool IsJobPending() const { return m_jobs.IsPending(); }
    // The running job's progress, 0..100.
    int JobProgress() const { return m_jobs.Progress(); }
    // The context menu's commands, "コピー" (id::EditCopy) and "すべて選択"
    // (id::EditSelectAll).
    QAction* ContextAction(int commandId) const;
    // The draw number and winning number as typed, for the windows that
    // open with them.
    std::string DrawNumberText() const;
    std::string WinningNumberText() const;
    // True when no job writes the plan's lines and no judging waits for a
    // download: the windows that replace or read the lines may open.
    bool LinesIdle() const { return !m_jobs.IsPending() && !m_judgeAfterDownload; }
    // The plan has lines and they are idle: the windows that read them may
    // open (idleness is asked first, so no job's lines are read).
    bool HasIdleLines() const;
    // Why the windows that read or replace the lines cannot open now, or
    // nothing when they can.
    QString WhyLinesBusy() const;
    QString WhyNoIdleLines() const;
    // The plan the form shows, for the windows that open with its lines.
    const CKestrunDoc& Plan() const { return m_doc; }

    // The form's own values (the counts to pick and extract, the line to
    // delete) into the view's members, as a window opened from the form
    // first takes them; a value the form refuses is reported and the member
    // keeps its last one.
    void TakeControlValues() { m_exchange.UpdateData(true); }
    // A window of its own changed the plan (the predictions' OK): `change`
    // runs the plan commands, which clear the judging result whenever the
    // lines change, and the form shows what it changed. The lines go under
    // "買い目" with `sjisStatus`, the document is marked modified and the
    // commands follow.
    void ApplyPlanChange(const std::function<void(CKestrunDoc&)>& change, const std::string& sjisStatus);
    // Every change of the plan, by the form or a window over it, goes
    // through here: `change` runs the plan commands as one command, and the
    // plan as it stood becomes the step "元に戻す" returns to. Changes of one `field` in a row
    // (the control typed in) make one step; a change while a job on the plan
    // runs joins that job's step.
    void ChangePlan(const std::function<void(CKestrunDoc&)>& change, int field = PlanHistory::kNoField);

    // A panel the form paints under a part of its controls: the outline and
    // the header strip over its top, placed for the form's font.
    struct Panel {
        QRect outline;
        QRect headerStrip;
    };
    const std::array<Panel, 3>& Panels() const { return m_panels; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the form's own controls hold for the next command: no part of
    // the plan, so bound to members of the view.
    struct FormFields {
        std::array<std::int32_t, kPositionCount> randomCounts{};
        std::int32_t extractCount = 1;
        std::int32_t lineToDelete = 1;
        std::int32_t addMode = 0;
    };

    // The form and its edits (MainView.cpp).
    void BindFields();
    void ApplyColours();
    void MarkTickedDigits();
    // The layout (MainViewLayout.cpp).
    static std::array<Panel, 3> PanelsFor(const QFont& font);
    void KeepLabelsInsidePanels();
    void MakeResizable();
    void NameFieldsForReaders(); // MainViewNames.cpp
    void ConnectControls();
    void CreateContextMenu();
    void ShowText(const std::string& sjisText);
    void ShowDisplayChoice();
    void SelectDisplay(int choice);
    void EnablePlayTypeOptions();
    // The form of the plan's game (MainViewGame.cpp).
    void ShowGameForm();
    void PlaceGameControls();
    void FitFormToGame();
    void LayOutPanels();
    void EnableClassExclusions();
    void EnableLinePositions();
    void OnPlayType();
    void OnPatternReset();
    void OnJudgingReset();
    void OnRandomDigits(int position);
    void OnDrawNumberChanged();
    void OnWinningNumberChanged();

    // The plan on the form and what the user entered for it (MainViewForm.cpp).
    void ShowDocument(PlanAspect changed);
    void ShowGrid(const DigitGrid& grid);
    void ShowPlayType();
    void ShowOptions();
    void ShowLineCounts();
    void ShowJudging();
    void ShowStatus(const std::string& sjisStatus);
    int DisplayOnForm() const;
    DigitGrid GridOnForm() const;
    PlayType PlayTypeOnForm() const;
    ReductionOptions TickedOptions() const;
    std::string PrizeOnForm(std::size_t category) const;

    // The plan's jobs (MainViewPlanJobs.cpp).
    void OnCreatePatterns();
    void OnPatternsCreated(CreationOutcome outcome, CreationLists created);
    void OnPatternsReady(CreationLists created);
    void OnPatternsDone();
    std::optional<std::size_t> CheckedExtractionCount();
    void OnExtract();
    void OnAxisExtract();
    void StartExtraction(std::function<PatternList(const PatternList&, RandomGenerator&)> extract, int count);
    void OnExtractDone(PatternList kept);
    void OnDeleteLine();
    void ShowPlan(const std::string& sjisStatus);
    void StopPlanJobs();

    // Judging and the result download (MainViewJudging.cpp).
    void BindDownloadCommand();
    void OnJudge();
    void StartJudging();
    void OnJudgeDone(Judgement judgement);
    void OnResultDownload();
    void OnResultDownloaded(const DownloadedResult& downloaded);
    void OnPrizeEdited(std::size_t category);
    void OnPrizeLeft(std::size_t category);
    void ChangePrize(std::size_t category, const std::string& prize);
    bool EveryPositionTicked() const;
    void PromptForDigits();

    // Undo and redo (MainViewUndo.cpp).
    enum class PlanStep { Undo, Redo };
    void BindUndoCommands();
    bool PlanJobsIdle() const;
    void OpenJobStep();
    void CloseJobStep();
    bool CanTake(PlanStep step) const;
    void OnPlanStep(PlanStep step);

    // The reports (MainViewTextOutput.cpp).
    void BindReportCommands();
    ReportPieces PurchaseListFromForm();
    ReportPieces ResultReportFromForm();

    DocumentManager& m_documents;
    CKestrunDoc& m_doc;
    CMainFrame& m_frame;
    SettingsStore& m_settings;
    Prompter& m_prompter;
    PlayerSession& m_session;
    FormFields m_fields;
    DataExchange m_exchange;
    QPlainTextEdit* m_textBox = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_selectAllAction = nullptr;
    JobControls m_jobControls;
    std::unique_ptr<BusyPicture> m_busyPicture;
    std::array<Panel, 3> m_laidOutPanels; // at the size of the game's form
    std::array<Panel, 3> m_panels;        // as the form is sized now
    DialogResizing* m_resizing = nullptr;
    RandomGenerator m_random;
    int m_planListener = 0;
    bool m_judgeAfterDownload = false; // judging waits for the download under way
    // The plan before the jobs on it under way: they make one undo step.
    std::optional<PlanState> m_jobStep;
    // Last: destroyed first, so a running job stops before the view it reports to.
    JobRunner m_jobs;
    JobRunner m_downloads; // no progress and no busy picture
};

} // namespace kestrun
