#include "ui/MainView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>
#include <utility>

#include "app/BusyPicture.h"
#include "app/Colors.h"
#include "app/DialogBuilder.h"
#include "app/DocumentManager.h"
#include "app/MainFrame.h"
#include "app/Prompter.h"
#include "settings/SettingsStore.h"
#include "app/SjisText.h"
#include "app/UpDownControl.h"
#include "core/Extraction.h"
#include "core/DecimalText.h"
#include "core/Judging.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "document/TextReports.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "ui/AxisDigitDialog.h"
#include "ui/FileFilter.h"
#include "ui/ResultsServerDialog.h"

namespace kestrun {
namespace {

constexpr int kDisplayLines = 0;
constexpr int kDisplayResult = 1;
constexpr int kLineCountLimit = 10000;
constexpr int kCreationStartProgress = 5;
constexpr int kReadyProgress = 90;
constexpr int kExtractionStartProgress = 20;

constexpr std::array kJobButtons{id::CreatePatternsButton, id::PatternResetButton, id::JudgeButton,
                                 id::ExtractButton,        id::DeleteLineButton,   id::AxisExtractButton};
constexpr std::array kRandomCountEdits{id::RandomThousandsCountEdit, id::RandomHundredsCountEdit,
                                       id::RandomTensCountEdit, id::RandomOnesCountEdit};
constexpr std::array kRandomUpDowns{id::RandomThousandsUpDown, id::RandomHundredsUpDown, id::RandomTensUpDown,
                                    id::RandomOnesUpDown};
constexpr std::array kRandomButtons{id::RandomThousandsButton, id::RandomHundredsButton, id::RandomTensButton,
                                    id::RandomOnesButton};
constexpr PerCategory<int> kPrizeEdits{id::StraightPrizeEdit, id::BoxPrizeEdit, id::SetStraightPrizeEdit,
                                       id::SetBoxPrizeEdit};
constexpr PerCategory<int> kWinsEdits{id::StraightWinsEdit, id::BoxWinsEdit, id::SetStraightWinsEdit,
                                      id::SetBoxWinsEdit};
constexpr PerCategory<int> kAmountEdits{id::StraightAmountEdit, id::BoxAmountEdit, id::SetStraightAmountEdit,
                                        id::SetBoxAmountEdit};

// The painted panels and their header strips, in device pixels.
constexpr std::array kPanels{QRect(QPoint(12, 12), QPoint(540, 338)), QRect(QPoint(545, 12), QPoint(695, 338)),
                             QRect(QPoint(12, 356), QPoint(695, 490))};
constexpr std::array kHeaderStrips{QRect(QPoint(12, 7), QPoint(540, 24)), QRect(QPoint(545, 7), QPoint(695, 24)),
                                   QRect(QPoint(12, 343), QPoint(695, 360))};

// The controls that draw on the text colour: labels, read-only edits, the
// option check boxes and radios and the group boxes (the grid's push-like
// buttons keep theirs).
bool IsStaticColourControl(const QWidget& control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->isReadOnly();
    }
    return qobject_cast<const QLabel*>(&control) != nullptr || qobject_cast<const QCheckBox*>(&control) != nullptr ||
           qobject_cast<const QRadioButton*>(&control) != nullptr ||
           qobject_cast<const QGroupBox*>(&control) != nullptr;
}

std::int32_t Flag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

CKestrunView::CKestrunView(DocumentManager& documents, CMainFrame& frame, SettingsStore& settings,
                           Prompter& prompter)
    : QWidget(&frame), m_documents(documents), m_doc(documents.Document()), m_frame(frame), m_settings(settings),
      m_prompter(prompter),
      m_exchange(*this, prompter), m_jobs([this](JobMessage message) { OnJobMessage(message); }),
      m_downloads([this](JobMessage message) { OnJobMessage(message); })
{
    BuildDialog(MainFormTemplate(), *this);
    m_textBox = Control<QPlainTextEdit>(*this, id::LinesTextBox);
    auto* busy = Control<QLabel>(*this, id::BusyPicture);
    m_busyPicture = std::make_unique<BusyPicture>(*busy);
    m_jobs.AttachProgressBar(*Control<QProgressBar>(*this, id::ProgressBar));
    m_jobs.AttachBusyPicture(*m_busyPicture);
    BindFields();
    ApplyColours();
    ConnectControls();
    CreateContextMenu();
    BindReportCommands();
    BindSettingCommands();
    frame.SetDocumentJobs([this] { return m_jobs.IsRunning(); }, [this] { m_jobs.StopAndWait(); });
    connect(&documents, &DocumentManager::documentReplaced, this, &CKestrunView::OnInitialUpdate);
}

CKestrunView::~CKestrunView() = default;

void CKestrunView::BindFields()
{
    for (int cell = 0; cell < kCellCount; ++cell) {
        m_exchange.BindCheck(id::FirstDigitCheck + cell, m_fields.grid.flags[static_cast<std::size_t>(cell)]);
    }
    m_exchange.BindInt(id::CountBeforeReductionEdit, m_fields.countBeforeReduction);
    m_exchange.BindInt(id::CountAfterReductionEdit, m_fields.countAfterReduction);
    m_exchange.BindText(id::StatusEdit, m_fields.status);
    m_exchange.BindRadio(id::LinesDisplayRadio, m_fields.display);
    m_exchange.BindText(id::WinningNumberEdit, m_fields.winningNumber);
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        m_exchange.BindInt(kWinsEdits[k], m_fields.wins[k]);
        m_exchange.BindText(kPrizeEdits[k], m_fields.prizes[k]);
        m_exchange.BindText(kAmountEdits[k], m_fields.amounts[k]);
    }
    m_exchange.BindText(id::TotalAmountEdit, m_fields.total);
    m_exchange.BindText(id::DrawNumberEdit, m_fields.drawNumber);
    m_exchange.BindRadio(id::StraightRadio, m_fields.playType);
    m_exchange.BindCheck(id::KReductionBoxCheck, m_fields.kReductionBox);
    m_exchange.BindCheck(id::KReductionSetCheck, m_fields.kReductionSet);
    m_exchange.BindCheck(id::ExcludeAllCheck, m_fields.excludeAll);
    m_exchange.BindCheck(id::ExcludeTripleCheck, m_fields.excludeTriple);
    m_exchange.BindCheck(id::ExcludeDoubleDoubleCheck, m_fields.excludeDoubleDouble);
    m_exchange.BindCheck(id::ExcludeDoubleCheck, m_fields.excludeDouble);
    m_exchange.BindCheck(id::ExcludeSingleCheck, m_fields.excludeSingle);
    for (std::size_t position = 0; position < kRandomCountEdits.size(); ++position) {
        m_exchange.BindInt(kRandomCountEdits[position], m_fields.randomCounts[position], 0, 9);
    }
    m_exchange.BindInt(id::ExtractCountEdit, m_fields.extractCount);
    m_exchange.BindInt(id::DeleteLineEdit, m_fields.lineToDelete);
    m_exchange.BindCheck(id::AddModeCheck, m_fields.addMode);
}

void CKestrunView::ApplyColours()
{
    FillBackground(*this, kMainViewBackground, false);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsStaticColourControl(*control)) {
            FillBackground(*control, kTextBackground, qobject_cast<QLineEdit*>(control) != nullptr);
        }
    }
    for (const int caption : {id::JudgingCaption, id::CreationCaption, id::PatternCaption}) {
        FillBackground(*FindControl(*this, caption), kCaptionBackground, true);
    }
}

void CKestrunView::ConnectControls()
{
    const auto onClick = [this](int id, auto handler) {
        connect(Control<QAbstractButton>(*this, id), &QAbstractButton::clicked, this, handler);
    };
    onClick(id::CreatePatternsButton, [this] { OnCreatePatterns(); });
    onClick(id::StopButton, [this] { m_jobs.Running().store(0); });
    onClick(id::PatternResetButton, [this] { OnPatternReset(); });
    onClick(id::JudgingResetButton, [this] { OnJudgingReset(); });
    onClick(id::ExtractButton, [this] { OnExtract(); });
    onClick(id::DeleteLineButton, [this] { OnDeleteLine(); });
    onClick(id::AxisExtractButton, [this] { OnAxisExtract(); });
    onClick(id::JudgeButton, [this] { OnJudge(); });
    // Only the user's typing is checked: a prize the program writes, such as
    // a downloaded "該当なし", stays as it is and reads as 0.
    for (std::size_t k = 0; k < kPrizeEdits.size(); ++k) {
        connect(Control<QLineEdit>(*this, kPrizeEdits[k]), &QLineEdit::textEdited, this,
                [this, k] { OnPrizeEdited(k); });
    }
    for (const int radio : {id::StraightRadio, id::BoxRadio, id::SetRadio}) {
        onClick(radio, [this] { OnPlayType(); });
    }
    for (const int radio : {id::LinesDisplayRadio, id::ResultDisplayRadio}) {
        onClick(radio, [this] {
            m_exchange.UpdateData(true);
            ShowDisplayChoice();
        });
    }
    for (std::size_t position = 0; position < kRandomButtons.size(); ++position) {
        onClick(kRandomButtons[position], [this, position] { OnRandomDigits(static_cast<int>(position)); });
    }
    connect(Control<QLineEdit>(*this, id::DrawNumberEdit), &QLineEdit::textChanged, this,
            [this] { OnDrawNumberChanged(); });
    connect(Control<QLineEdit>(*this, id::WinningNumberEdit), &QLineEdit::textChanged, this,
            [this] { OnWinningNumberChanged(); });
}

// The form's own menu takes the place of the text box's: a right click
// anywhere on the form opens the same one.
void CKestrunView::CreateContextMenu()
{
    m_textBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_copyAction = new QAction(QStringLiteral("コピー"), this);
    m_selectAllAction = new QAction(QStringLiteral("すべて選択"), this);
    connect(m_copyAction, &QAction::triggered, m_textBox, &QPlainTextEdit::copy);
    connect(m_selectAllAction, &QAction::triggered, m_textBox, &QPlainTextEdit::selectAll);
}

QAction* CKestrunView::ContextAction(int commandId) const
{
    switch (commandId) {
    case id::EditCopy:
        return m_copyAction;
    case id::EditSelectAll:
        return m_selectAllAction;
    default:
        return nullptr;
    }
}

void CKestrunView::contextMenuEvent(QContextMenuEvent* event)
{
    m_copyAction->setEnabled(m_textBox->textCursor().hasSelection());
    const QRect textBoxArea(m_textBox->mapToGlobal(QPoint(0, 0)), m_textBox->size());
    m_selectAllAction->setEnabled(textBoxArea.contains(QCursor::pos()));
    QMenu menu(&m_frame);
    menu.addAction(m_copyAction);
    menu.addSeparator();
    menu.addAction(m_selectAllAction);
    menu.exec(event->globalPos());
}

// The reports read the lines, so they wait while a job writes them.
void CKestrunView::BindReportCommands()
{
    const auto hasLinesText = [this] { return !m_doc.m_linesText.empty() && !m_jobs.IsRunning(); };
    const auto hasResultText = [this] { return !m_doc.m_resultText.empty() && !m_jobs.IsRunning(); };
    m_frame.BindCommand(id::LinesTextOutput, [this] { ExportReport(PurchaseListFromForm()); }, hasLinesText);
    m_frame.BindCommand(id::ResultTextOutput, [this] { ExportReport(ResultReportFromForm()); }, hasResultText);
    m_frame.BindCommand(id::LinesPrint, [this] { PrintReport(PurchaseListFromForm()); }, hasLinesText);
    m_frame.BindCommand(id::ResultPrint, [this] { PrintReport(ResultReportFromForm()); }, hasResultText);
}

void CKestrunView::BindSettingCommands()
{
    m_frame.BindCommand(id::ResultDownload, [this] { OnResultDownload(); }, [this] { return !m_downloading; });
    m_frame.BindCommand(id::ResultsServerSetting, [this] {
        CResultsServerDlg dialog(this, m_prompter, m_settings);
        dialog.exec();
    });
}

std::vector<std::string> CKestrunView::PurchaseListFromForm()
{
    m_exchange.UpdateData(true);
    return BuildPurchaseList(m_fields.drawNumber, m_doc.m_lines);
}

std::vector<std::string> CKestrunView::ResultReportFromForm()
{
    m_exchange.UpdateData(true);
    const ResultFields shown{m_fields.drawNumber, m_fields.winningNumber, m_fields.prizes,
                             m_fields.wins,       m_fields.amounts,       m_fields.total};
    return BuildResultReport(shown, m_doc.m_lines, m_doc.m_hitKinds);
}

// The save dialog asks before it overwrites a file.
void CKestrunView::ExportReport(const std::vector<std::string>& pieces)
{
    const auto chosen = m_prompter.AskSaveFileName(
        this, QtFileFilter(QStringLiteral("テキストファイル(*.txt)|*.txt||")), QString());
    if (!chosen) {
        return;
    }
    const auto written = WriteReport(WithDefaultSuffix(*chosen, QStringLiteral("txt")).toStdString(), pieces);
    if (!written) {
        Warn(written.error().message.bytes);
    }
}

// There is no print verb for text files here: the report goes straight from
// memory onto the printer the print dialog set up, with a font that has the
// Japanese glyphs and keeps the line rows aligned.
void CKestrunView::PrintReport(const std::vector<std::string>& pieces)
{
    QPrinter printer;
    if (!m_prompter.AskPrinter(this, printer)) {
        return;
    }
    std::string report;
    for (const std::string& piece : pieces) {
        report += piece;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Noto Sans Mono CJK JP")));
    document.setPlainText(FromSjis(report));
    document.print(&printer);
}

void CKestrunView::OnInitialUpdate()
{
    m_frame.ShrinkToFitView();
    m_random.Seed(SeedFromClock());
    for (const int upDown : kRandomUpDowns) {
        Control<UpDownControl>(*this, upDown)->SetRange(0, 9);
    }
    Control<UpDownControl>(*this, id::ExtractCountUpDown)->SetRange(1, kLineCountLimit);
    Control<UpDownControl>(*this, id::DeleteLineUpDown)->SetRange(1, kLineCountLimit);
    Control<QProgressBar>(*this, id::ProgressBar)->setValue(0);
    FindControl(*this, id::JudgeButton)->setEnabled(false);

    m_fields.display = kDisplayLines;
    m_fields.status = Sjis("数字を選択してください");
    CopyDocumentToFields();
    WriteFields();
    EnablePlayTypeOptions();
    ShowText(m_doc.m_linesText);
    FindControl(*this, id::JudgeButton)->setEnabled(!m_doc.m_lines.Empty());
}

// The status field shows its text from the start, not scrolled to its end.
void CKestrunView::WriteFields()
{
    m_exchange.UpdateData(false);
    Control<QLineEdit>(*this, id::StatusEdit)->setCursorPosition(0);
}

void CKestrunView::CopyDocumentToFields()
{
    m_fields.grid = m_doc.m_digitGrid;
    m_fields.countBeforeReduction = m_doc.m_countBeforeReduction;
    m_fields.countAfterReduction = m_doc.m_countAfterReduction;
    CopyJudgingToFields();
    m_fields.drawNumber = m_doc.m_drawNumber;
    m_fields.playType = static_cast<std::int32_t>(m_doc.m_playType);
    m_fields.kReductionBox = m_doc.m_kReductionBox;
    m_fields.kReductionSet = m_doc.m_kReductionSet;
    m_fields.excludeAll = m_doc.m_excludeAll;
    m_fields.excludeTriple = m_doc.m_excludeTriple;
    m_fields.excludeDoubleDouble = m_doc.m_excludeDoubleDouble;
    m_fields.excludeDouble = m_doc.m_excludeDouble;
    m_fields.excludeSingle = m_doc.m_excludeSingle;
}

void CKestrunView::CopyJudgingToFields()
{
    const PerCategory<std::int32_t> wins{m_doc.m_straightWins, m_doc.m_boxWins, m_doc.m_setStraightWins,
                                         m_doc.m_setBoxWins};
    const PerCategory<std::string> amounts{m_doc.m_straightAmount, m_doc.m_boxAmount, m_doc.m_setStraightAmount,
                                           m_doc.m_setBoxAmount};
    const PerCategory<std::string*> prizes = PrizeFields(m_doc);
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        m_fields.prizes[k] = *prizes[k];
    }
    m_fields.wins = wins;
    m_fields.amounts = amounts;
    m_fields.total = m_doc.m_totalAmount;
    m_fields.winningNumber = m_doc.m_winningNumber;
}

// The whole text at once: a plain-text area takes 10,000 lines without a
// visible pause this way.
void CKestrunView::ShowText(const std::string& sjisText)
{
    m_textBox->setPlainText(FromSjis(sjisText));
}

void CKestrunView::ShowDisplayChoice()
{
    ShowText(m_fields.display == kDisplayResult ? m_doc.m_resultText : m_doc.m_linesText);
}

void CKestrunView::SelectDisplay(int choice)
{
    m_fields.display = choice;
}

void CKestrunView::EnablePlayTypeOptions()
{
    const auto playType = static_cast<PlayType>(m_fields.playType);
    FindControl(*this, id::KReductionBoxCheck)->setEnabled(playType == PlayType::Box);
    FindControl(*this, id::KReductionSetCheck)->setEnabled(playType == PlayType::Set);
    FindControl(*this, id::ExcludeAllCheck)->setEnabled(playType == PlayType::Straight);
}

// A disabled button gives its focus to the next control, which would leave
// the caret in a prize field after every job; "中止", the one button that
// acts during the job, holds the focus instead and hands it back.
void CKestrunView::SetJobButtonsEnabled(bool enabled)
{
    QWidget* stop = FindControl(*this, id::StopButton);
    if (!enabled) {
        m_focusBeforeJob = QApplication::focusWidget();
        if (m_focusBeforeJob != nullptr && std::ranges::find(kJobButtons, ControlIdOf(*m_focusBeforeJob)) !=
                                               kJobButtons.end()) {
            stop->setFocus();
        }
    }
    for (const int button : kJobButtons) {
        FindControl(*this, button)->setEnabled(enabled);
    }
    if (enabled && stop->hasFocus() && m_focusBeforeJob != nullptr) {
        m_focusBeforeJob->setFocus();
    }
}

void CKestrunView::Warn(const std::string& sjisText)
{
    m_prompter.ShowMessage(this, FromSjis(sjisText), MessageIcon::Warning);
}

void CKestrunView::OnCreatePatterns()
{
    if (m_jobs.IsRunning() || !m_exchange.UpdateData(true)) {
        return;
    }
    CreationRequest request;
    request.grid = m_fields.grid;
    request.playType = static_cast<PlayType>(m_fields.playType);
    request.ticked = ReductionOptions{m_fields.kReductionBox != 0, m_fields.kReductionSet != 0,
                                      ClassExclusions{m_fields.excludeAll != 0, m_fields.excludeTriple != 0,
                                                      m_fields.excludeDoubleDouble != 0, m_fields.excludeDouble != 0,
                                                      m_fields.excludeSingle != 0}};
    request.addMode = m_fields.addMode != 0;
    const auto input = PrepareCreation(m_doc, request);
    if (!input) {
        m_prompter.ShowMessage(this, FromSjis(input.error().message.bytes), MessageIcon::None);
        return;
    }
    CopyDocumentToFields();
    if (!request.addMode) {
        m_fields.countBeforeReduction = 0;
        m_fields.countAfterReduction = 0;
    }
    SetJobButtonsEnabled(false);
    m_jobs.Start(
        [this, creation = *input](const JobContext& job) {
            RandomGenerator random(SeedFromClock());
            const CreationOutcome outcome = CreatePatterns(creation, PlanPatterns{m_doc.m_patternPool, m_doc.m_lines},
                                                           m_runningTotal, random, job.Running(), job.Progress());
            if (outcome == CreationOutcome::Completed) {
                job.Post(JobMessage::WM_PATTERNS_READY);
            }
            job.Post(JobMessage::WM_PATTERNS_DONE);
        },
        kCreationStartProgress);
    m_fields.status = Sjis("パターン作成中");
    SelectDisplay(kDisplayLines);
    WriteFields();
    ShowDisplayChoice();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnJobMessage(JobMessage message)
{
    switch (message) {
    case JobMessage::WM_PATTERNS_READY:
        OnPatternsReady();
        break;
    case JobMessage::WM_PATTERNS_DONE:
        OnPatternsDone();
        break;
    case JobMessage::WM_EXTRACT_DONE:
        OnExtractDone();
        break;
    case JobMessage::WM_JUDGE_DONE:
        OnJudgeDone();
        break;
    case JobMessage::WM_RESULT_DOWNLOADED:
        OnResultDownloaded();
        break;
    default:
        break;
    }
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
    SetJobButtonsEnabled(true);
    m_jobs.EndDisplay();
    m_busyPicture->Reset();
    m_doc.SetModifiedFlag();
    m_frame.UpdateCommandStates();
}

// The checks both extraction buttons make first; a refusal is shown here.
std::optional<std::size_t> CKestrunView::CheckedExtractionCount()
{
    if (m_jobs.IsRunning() || !m_exchange.UpdateData(true)) {
        return std::nullopt;
    }
    const auto count = CheckExtractionCount(m_doc.m_lines.Size(), m_fields.extractCount);
    if (!count) {
        Warn(count.error().message.bytes);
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
    StartExtraction([count = *count](const PatternList& lines, RandomGenerator& random) {
        return ExtractLines(lines, count, random);
    }, m_fields.extractCount);
}

// Both extractions replace the lines on the worker and report
// WM_EXTRACT_DONE; they cannot be stopped.
void CKestrunView::StartExtraction(std::function<PatternList(const PatternList&, RandomGenerator&)> extract,
                                   int count)
{
    SetJobButtonsEnabled(false);
    m_jobs.Start(
        [this, extract = std::move(extract)](const JobContext& job) {
            RandomGenerator random(SeedFromClock());
            m_doc.m_lines = extract(m_doc.m_lines, random);
            job.Post(JobMessage::WM_EXTRACT_DONE);
        },
        kExtractionStartProgress);
    m_fields.status = Sjis(Format("%d口抽出中", count));
    WriteFields();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnExtractDone()
{
    ShowExtractedLines(m_doc);
    ShowLinesAfterEdit();
    m_fields.status = Sjis(Format("%d口抽出完了", static_cast<int>(m_doc.m_lines.Size())));
    SetJobButtonsEnabled(true);
    m_jobs.EndDisplay();
    WriteFields();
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
    const auto deleted = DeleteLine(m_doc, m_fields.lineToDelete);
    if (!deleted) {
        Warn(deleted.error().message.bytes);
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
    CJikuNumSelDlg dialog(this, m_prompter, m_axisText);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const auto axis = CheckAxisTexts(dialog.Texts(), m_doc.m_digitGrid);
    if (!axis) {
        Warn(axis.error().message.bytes);
        return;
    }
    StartExtraction([count = *count, axis = *axis](const PatternList& lines, RandomGenerator& random) {
        return ExtractAroundAxis(lines, count, axis, random);
    }, m_fields.extractCount);
}

void CKestrunView::OnJudge()
{
    if (m_jobs.IsRunning() || !m_exchange.UpdateData(true)) {
        return;
    }
    // A draw number without a winning number: the result is downloaded
    // first, and judging starts when it has arrived.
    if (!m_doc.m_lines.Empty() && !m_fields.drawNumber.empty() && m_fields.winningNumber.empty()) {
        if (!m_downloading) {
            m_judgeAfterDownload = 1;
            OnResultDownload();
        }
        return;
    }
    const auto prepared = PrepareJudging(m_doc, m_fields.winningNumber, m_fields.drawNumber);
    if (!prepared) {
        Warn(prepared.error().message.bytes);
        return;
    }
    StartJudging();
}

void CKestrunView::StartJudging()
{
    SetJobButtonsEnabled(false);
    // The winning number and play type are copied: their controls stay
    // usable while the job reads them. The lines cannot change meanwhile.
    m_jobs.Start([this, winning = m_doc.m_winningNumber, playType = m_doc.m_playType](const JobContext& job) {
        m_judgement = JudgeLines(m_doc.m_lines, playType, winning);
        job.Post(JobMessage::WM_JUDGE_DONE);
    });
    m_frame.UpdateCommandStates();
}

// One download at a time: the job writes the view's single result.
void CKestrunView::OnResultDownload()
{
    if (m_downloading || !m_exchange.UpdateData(true)) {
        m_judgeAfterDownload = 0;
        return;
    }
    if (m_fields.drawNumber.empty()) {
        m_judgeAfterDownload = 0;
        Warn(Sjis("開催回を入力してください。"));
        return;
    }
    if (ReadLeadingInteger(m_fields.drawNumber) <= 0) {
        m_judgeAfterDownload = 0;
        Warn(Sjis("入力された値は正しくありません。"));
        return;
    }
    m_fields.status = Sjis("接続中");
    m_fields.winningNumber.clear();
    m_doc.m_winningNumber.clear();
    // The prizes too: a failed download must not show an earlier draw's
    // prizes and compute winnings from them.
    m_download = DrawResult{};
    m_downloading = true;
    DownloadOptions options;
    options.server = m_settings.ReadResultsServer();
    m_downloads.Start([this, drawNumber = m_fields.drawNumber, options = std::move(options)](const JobContext& job) {
        m_downloadOutcome = DownloadResult(drawNumber, ResultVariant::Full, options, m_download);
        job.Post(JobMessage::WM_RESULT_DOWNLOADED);
    });
    WriteFields();
    m_frame.UpdateCommandStates();
}

// Whatever the outcome, the form shows what the job left: the prizes and
// winning number it had read, or empty ones.
void CKestrunView::OnResultDownloaded()
{
    m_downloads.EndDisplay();
    m_downloading = false;
    m_exchange.UpdateData(true);
    m_fields.prizes = m_download.prizes;
    m_fields.winningNumber = m_download.winningNumber;
    m_doc.m_winningNumber = m_download.winningNumber;
    RecomputeAmountsFromFields();
    if (m_downloadOutcome) {
        m_fields.status = Sjis("ダウンロード完了");
        WriteFields();
        // The downloaded number is judged as it came; a job started while
        // the download ran keeps the buttons and the lines to itself.
        if (m_judgeAfterDownload != 0 && !m_jobs.IsRunning()) {
            m_exchange.UpdateData(true);
            m_doc.m_drawNumber = m_fields.drawNumber;
            StartJudging();
        }
    } else {
        if (!m_downloadOutcome.error().message.bytes.empty()) {
            Warn(m_downloadOutcome.error().message.bytes);
        }
        m_fields.status = Sjis("ダウンロード失敗");
    }
    m_judgeAfterDownload = 0;
    WriteFields();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnJudgeDone()
{
    ShowJudgement(m_doc, std::move(m_judgement));
    CopyJudgingToFields();
    m_fields.status = Sjis("結果判定終了");
    SelectDisplay(kDisplayResult);
    WriteFields();
    ShowDisplayChoice();
    SetJobButtonsEnabled(true);
    m_jobs.EndDisplay();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnPrizeEdited(std::size_t category)
{
    auto* edit = Control<QLineEdit>(*this, kPrizeEdits[category]);
    const int cursor = edit->cursorPosition();
    m_exchange.UpdateData(true);
    std::string& prize = m_fields.prizes[category];
    if (!IsValidPrizeText(prize, kPrizeCategories[category])) {
        Warn(Sjis("入力された数値は正しくありません。"));
        prize.clear();
    }
    RecomputeAmountsFromFields();
    // Writing the fields back must not move the caret of the field typed in.
    edit->setCursorPosition(cursor);
}

// The prizes as typed go into the plan with the amounts they give.
void CKestrunView::RecomputeAmountsFromFields()
{
    const PerCategory<std::string*> prizes = PrizeFields(m_doc);
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        *prizes[k] = m_fields.prizes[k];
    }
    RecomputeAmounts(m_doc);
    CopyJudgingToFields();
    WriteFields();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnPlayType()
{
    m_exchange.UpdateData(true);
    m_doc.m_playType = static_cast<PlayType>(m_fields.playType);
    EnablePlayTypeOptions();
}

void CKestrunView::OnPatternReset()
{
    ResetPattern(m_doc);
    m_runningTotal = 0;
    FindControl(*this, id::JudgeButton)->setEnabled(false);
    m_exchange.UpdateData(true);
    CopyDocumentToFields();
    EnablePlayTypeOptions();
    m_fields.status = Sjis("数字を選択してください");
    SelectDisplay(kDisplayLines);
    WriteFields();
    ShowDisplayChoice();
}

void CKestrunView::OnJudgingReset()
{
    m_exchange.UpdateData(true);
    ClearJudgingResult(m_doc);
    CopyJudgingToFields();
    SelectDisplay(kDisplayResult);
    WriteFields();
    ShowDisplayChoice();
}

void CKestrunView::OnRandomDigits(int position)
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    const int count = m_fields.randomCounts[static_cast<std::size_t>(position)];
    int ticked = 0;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        ticked += m_fields.grid.IsSelected(position, digit) ? 1 : 0;
    }
    // Ticks are added or removed at random until the count is reached, so
    // the existing ticks stay as far as possible.
    const bool removing = count < ticked;
    while (ticked != count) {
        const int digit = m_random.Next() % kDigitCount;
        auto& flag = m_fields.grid.flags[static_cast<std::size_t>(CellIndex(position, digit))];
        if ((flag != 0) == removing) {
            flag = Flag(!removing);
            ticked += removing ? -1 : 1;
        }
    }
    WriteFields();
}

void CKestrunView::OnDrawNumberChanged()
{
    m_exchange.UpdateData(true);
    m_doc.m_drawNumber = m_fields.drawNumber;
    m_doc.SetModifiedFlag();
    m_frame.UpdateCommandStates();
}

void CKestrunView::OnWinningNumberChanged()
{
    constexpr std::size_t kWinningNumberLength = 4;
    m_exchange.UpdateData(true);
    if (m_fields.winningNumber.size() <= kWinningNumberLength) {
        m_doc.m_winningNumber = m_fields.winningNumber;
        m_doc.SetModifiedFlag();
        m_frame.UpdateCommandStates();
        return;
    }
    Warn(Sjis("数字が正しく入力されていません。"));
    m_fields.winningNumber.clear();
    WriteFields();
}

void CKestrunView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(ColorOf(kTextBackground));
    for (const QRect& panel : kPanels) {
        painter.drawRect(panel.adjusted(0, 0, -1, -1));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorOf(kCaptionBackground));
    for (const QRect& strip : kHeaderStrips) {
        painter.drawRect(strip);
    }
}

} // namespace kestrun
