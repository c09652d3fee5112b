// CKestrunView, the form: building it from its template, the exchange of its
// fields with the document, the display choice, colours and painting, the
// context menu and the edits that need no job.
#include "ui/MainView.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/Judging.h"
#include "core/PrizeNote.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "platform/BusyPicture.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/DocumentManager.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "platform/TextFitting.h"
#include "platform/UpDownControl.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/PositionNames.h"
#include "ui/CommandReasons.h"
#include "ui/DigitGridKeys.h"
#include "ui/MainFrame.h"
#include "ui/MainViewControls.h"
#include "ui/PlayerSession.h"

namespace kestrun {

using namespace main_view;

namespace {

// The upper end of both the extraction count and the number of the line to delete.
constexpr int kLineCountLimit = 10000;
constexpr const char* kPickDigitsPrompt = "数字を選択してください";

// The controls that draw on the text colour: labels, read-only edits, the
// option check boxes and radios and the group boxes (the grid's push-like
// buttons keep theirs).
bool IsStaticColourControl(const QWidget& control)
{
    // A line edit is settled here by its read-only state; an editable one keeps its own
    // background, to look like a field to type in.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->isReadOnly();
    }
    return qobject_cast<const QLabel*>(&control) != nullptr ||
           qobject_cast<const QCheckBox*>(&control) != nullptr ||
           qobject_cast<const QRadioButton*>(&control) != nullptr ||
           qobject_cast<const QGroupBox*>(&control) != nullptr;
}

std::int32_t Flag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

CKestrunView::CKestrunView(DocumentManager& documents, CMainFrame& frame, SettingsStore& settings,
                           Prompter& prompter, PlayerSession& session)
    : QWidget(&frame), m_documents(documents), m_doc(documents.Document()), m_frame(frame),
      m_settings(settings), m_prompter(prompter), m_session(session), m_exchange(*this, prompter)
{
    BuildDialog(MainFormTemplate(), *this);
    m_laidOutPanels = PanelsFor(font());
    m_panels = m_laidOutPanels;
    m_textBox = Control<QPlainTextEdit>(*this, id::LinesTextBox);
    auto* busy = Control<QLabel>(*this, id::BusyPicture);
    m_busyPicture = std::make_unique<BusyPicture>(*busy);
    m_jobs.AttachProgressBar(*Control<QProgressBar>(*this, id::ProgressBar));
    m_jobs.AttachBusyPicture(*m_busyPicture);
    m_jobControls = JobControls(*this, kJobButtons, id::StopButton, JobControls::StopWhenIdle::Enabled);
    BindFields();
    m_exchange.UpdateData(false);
    ApplyColours();
    MarkTickedDigits();
    new DigitGridKeys(*this, id::FirstDigitCheck);
    // A random count is one digit, 0 to 9, as the button checks it.
    for (const int edit : kRandomCountEdits) {
        Control<QLineEdit>(*this, edit)->setMaxLength(1);
    }
    // "<セットストレート>" and the lines keep to one row each; the box scrolls.
    Control<QPlainTextEdit>(*this, id::LinesTextBox)->setLineWrapMode(QPlainTextEdit::NoWrap);
    KeepLabelsInsidePanels();
    MakeResizable();
    NameFieldsForReaders();
    ConnectControls();
    CreateContextMenu();
    BindReportCommands();
    BindDownloadCommand();
    BindUndoCommands();
    frame.SetDocumentJobs([this] { return m_jobs.IsPending(); }, [this] { StopPlanJobs(); });
    m_planListener = m_doc.AddListener([this](PlanAspect changed) { ShowDocument(changed); });
    // The job's result belongs to the plan it started from: it ends there
    // before another plan takes its place, whichever window replaces it.
    connect(&documents, &DocumentManager::documentAboutToBeReplaced, this, &CKestrunView::StopPlanJobs);
    connect(&documents, &DocumentManager::documentReplaced, this, &CKestrunView::OnInitialUpdate);
}

// The modeless windows opened over the view go first, each ending its own
// job. The modal ones live on their opener's stack.
CKestrunView::~CKestrunView()
{
    m_doc.RemoveListener(m_planListener);
    for (QDialog* window : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (!window->isModal()) {
            delete window;
        }
    }
}

void CKestrunView::BindFields()
{
    for (std::size_t position = 0; position < kRandomCountEdits.size(); ++position) {
        m_exchange.BindInt(kRandomCountEdits[position], m_fields.randomCounts[position],
                           {std::string(kPositionNames[position]) + "のランダム個数", 0, kDigitCount - 1});
    }
    // The extraction's checks tell the count that the lines allow.
    m_exchange.BindIntCheckedByWindow(id::ExtractCountEdit, m_fields.extractCount,
                                      {"口数", 1, kLineCountLimit});
    m_exchange.BindIntCheckedByWindow(id::DeleteLineEdit, m_fields.lineToDelete,
                                      {"削除する番号", 1, kLineCountLimit});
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
    // The captions come last because a caption that is a label has just been given the text colour
    // by the loop above.
    for (const int caption : {id::JudgingCaption, id::CreationCaption, id::PatternCaption}) {
        FillBackground(*FindControl(*this, caption), kCaptionBackground, true);
    }
}

// Fusion shows a ticked push-like button in a grey barely darker than an
// unticked one; the grid is the heart of the form, so a ticked digit is
// pressed in, filled and bold.
void CKestrunView::MarkTickedDigits()
{
    // The rule names QPushButton and the checked state, so an unticked digit is not covered by it.
    const QString ticked =
        QStringLiteral("QPushButton:checked { background-color: rgb(%1, %2, %3); color: white;"
                       " font-weight: bold; border: 2px inset rgb(102, 51, 0); }")
            .arg(kTickedDigitBackground.red)
            .arg(kTickedDigitBackground.green)
            .arg(kTickedDigitBackground.blue);
    for (int cell = 0; cell < kCellCount; ++cell) {
        FindControl(*this, id::FirstDigitCheck + cell)->setStyleSheet(ticked);
    }
}

void CKestrunView::ConnectControls()
{
    const auto onClick = [this](int id, auto handler) {
        connect(Control<QAbstractButton>(*this, id), &QAbstractButton::clicked, this, handler);
    };
    onClick(id::CreatePatternsButton, [this] { OnCreatePatterns(); });
    onClick(id::StopButton, [this] { m_jobs.Stop(); });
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
        connect(Control<QLineEdit>(*this, kPrizeEdits[k]), &QLineEdit::editingFinished, this,
                [this, k] { OnPrizeLeft(k); });
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        connect(Control<QAbstractButton>(*this, id::FirstDigitCheck + cell), &QAbstractButton::toggled, this,
                [this] { PromptForDigits(); });
    }
    for (const int radio : kPlayTypeRadios) {
        onClick(radio, [this] { OnPlayType(); });
    }
    for (const int radio : {id::LinesDisplayRadio, id::ResultDisplayRadio}) {
        onClick(radio, [this] { ShowDisplayChoice(); });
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
    // Knows the two commands of the form's own menu; any other number gives nullptr, which a
    // caller has to expect.
    switch (commandId) {
    case id::EditCopy:
        return m_copyAction;
    case id::EditSelectAll:
        return m_selectAllAction;
    default:
        return nullptr;
    }
}

// Read from the control itself, so the text is current even when no exchange has run since the
// last key.
std::string CKestrunView::DrawNumberText() const
{
    return ToSjis(Control<QLineEdit>(*this, id::DrawNumberEdit)->text());
}

std::string CKestrunView::WinningNumberText() const
{
    return ToSjis(Control<QLineEdit>(*this, id::WinningNumberEdit)->text());
}

void CKestrunView::contextMenuEvent(QContextMenuEvent* event)
{
    m_copyAction->setEnabled(m_textBox->textCursor().hasSelection());
    // The box's area is converted to screen coordinates because QCursor::pos() is global.
    // Selecting everything is offered while the pointer is over the text box, copying wherever the
    // click was if text is selected.
    const QRect textBoxArea(m_textBox->mapToGlobal(QPoint(0, 0)), m_textBox->size());
    m_selectAllAction->setEnabled(textBoxArea.contains(QCursor::pos()));
    // exec() returns when the menu closes, so it can live on the stack; the actions belong to the
    // view and outlast it.
    QMenu menu(&m_frame);
    menu.addAction(m_copyAction);
    menu.addSeparator();
    menu.addAction(m_selectAllAction);
    menu.exec(event->globalPos());
}

void CKestrunView::OnInitialUpdate()
{
    // A download still under way writes its result into the new plan, which
    // is no step back to the plan it replaced.
    m_jobStep.reset();
    ShowGameForm();
    m_frame.FitToView();
    m_random.Seed(SeedFromClock());
    Control<QProgressBar>(*this, id::ProgressBar)->setValue(0);

    SelectDisplay(kDisplayLines);
    ShowDocument(PlanAspect::WholePlan);
    // An opened plan with lines has its digits chosen already.
    ShowStatus(m_doc.Lines().Empty() && !EveryPositionTicked() ? Sjis(kPickDigitsPrompt) : std::string());
    FindControl(*this, id::JudgeButton)->setEnabled(!m_doc.Lines().Empty());
}

// The whole text at once: a plain-text area takes 10,000 lines without a
// visible pause this way.
void CKestrunView::ShowText(const std::string& sjisText)
{
    m_textBox->setPlainText(FromSjis(sjisText));
}

// The result says which wins have no prize known: their winnings are in no
// amount.
void CKestrunView::ShowDisplayChoice()
{
    if (DisplayOnForm() != kDisplayResult) {
        ShowText(m_doc.LinesText());
        return;
    }
    const SjisText note = UnknownPrizeNote(m_doc.Wins(), m_doc.Prizes());
    ShowText(note.bytes.empty() ? m_doc.ResultText() : note.bytes + "\r\n" + m_doc.ResultText());
}

// The text box follows the plan while its choice stays, so only another
// choice shows a text anew.
void CKestrunView::SelectDisplay(int choice)
{
    auto* radio = Control<QAbstractButton>(*this, choice == kDisplayResult ? id::ResultDisplayRadio
                                                                           : id::LinesDisplayRadio);
    if (radio->isChecked()) {
        return;
    }
    const QSignalBlocker blocker(radio);
    radio->setChecked(true);
    ShowDisplayChoice();
}

void CKestrunView::EnablePlayTypeOptions()
{
    const PlayType playType = m_doc.PlayType();
    FindControl(*this, id::KReductionBoxCheck)->setEnabled(playType == PlayType::Box);
    FindControl(*this, id::KReductionSetCheck)->setEnabled(playType == PlayType::Set);
    EnableClassExclusions();
    EnableLinePositions();
}

void CKestrunView::OnPlayType()
{
    ChangePlan([playType = PlayTypeOnForm()](CKestrunDoc& doc) { doc.SetPlayType(playType); },
               id::StraightRadio);
}

void CKestrunView::OnPatternReset()
{
    ChangePlan(ResetPattern);
    FindControl(*this, id::JudgeButton)->setEnabled(false);
    ShowStatus(Sjis(kPickDigitsPrompt));
    SelectDisplay(kDisplayLines);
}

void CKestrunView::OnJudgingReset()
{
    ChangePlan(ClearJudgingResult);
    SelectDisplay(kDisplayResult);
}

// The ticks are the form's until a creation takes them into the plan.
void CKestrunView::OnRandomDigits(int position)
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    const int count = m_fields.randomCounts[static_cast<std::size_t>(position)];
    DigitGrid grid = GridOnForm();
    int ticked = 0;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        ticked += grid.IsSelected(position, digit) ? 1 : 0;
    }
    // Ticks are added or removed at random until the count is reached, so
    // the existing ticks stay as far as possible.
    const bool removing = count < ticked;
    while (ticked != count) {
        const int digit = m_random.Next() % kDigitCount;
        auto& flag = grid.flags[static_cast<std::size_t>(CellIndex(position, digit))];
        if ((flag != 0) == removing) {
            flag = Flag(!removing);
            ticked += removing ? -1 : 1;
        }
    }
    ShowGrid(grid);
}

void CKestrunView::OnDrawNumberChanged()
{
    ChangePlan([drawNumber = DrawNumberText()](CKestrunDoc& doc) { doc.SetDrawNumber(drawNumber); },
               id::DrawNumberEdit);
    m_doc.SetModifiedFlag();
    m_frame.UpdateCommandStates();
}

// A fifth digit is refused on the form alone: the plan keeps the four.
void CKestrunView::OnWinningNumberChanged()
{
    const FieldRange field = WinningNumberField(m_doc.Game());
    const std::string winningNumber = WinningNumberText();
    if (winningNumber.size() > field.digits) {
        m_prompter.Warn(this, NamingField({Sjis("数字が正しく入力されていません。")}, field));
        auto* edit = Control<QLineEdit>(*this, id::WinningNumberEdit);
        const QSignalBlocker blocker(edit);
        edit->clear();
        return;
    }
    ChangePlan([&winningNumber](CKestrunDoc& doc) { doc.SetWinningNumber(winningNumber); },
               id::WinningNumberEdit);
    m_doc.SetModifiedFlag();
    m_frame.UpdateCommandStates();
}

bool CKestrunView::EveryPositionTicked() const
{
    const DigitSpan positions = m_doc.LineDigits();
    for (int position = positions.first; position < positions.End(); ++position) {
        bool ticked = false;
        for (int digit = 0; digit < kDigitCount; ++digit) {
            ticked = ticked ||
                     Control<QAbstractButton>(*this, id::FirstDigitCheck + position * kDigitCount + digit)
                         ->isChecked();
        }
        if (!ticked) {
            return false;
        }
    }
    return true;
}

// The prompt to pick digits goes once every position has one, and comes
// back when a position has none again; any other status stays.
void CKestrunView::PromptForDigits()
{
    // Works on the control directly; m_fields.status learns of the change at the next
    // UpdateData(true). The prompt is recognised by its exact text, so both branches have to use
    // the same string.
    auto& status = *Control<QLineEdit>(*this, id::StatusEdit);
    const QString prompt = QString::fromUtf8(kPickDigitsPrompt);
    if (EveryPositionTicked()) {
        if (status.text() == prompt) {
            status.clear();
        }
    } else if (status.text().isEmpty()) {
        status.setText(prompt);
    }
}

bool CKestrunView::HasIdleLines() const
{
    return LinesIdle() && !m_doc.Lines().Empty();
}

// An empty string means enabled, as BindExplainedCommand expects.
QString CKestrunView::WhyLinesBusy() const
{
    return LinesIdle() ? QString() : command_reason::JobRunning();
}

QString CKestrunView::WhyNoIdleLines() const
{
    if (!LinesIdle()) {
        return command_reason::JobRunning();
    }
    return m_doc.Lines().Empty() ? command_reason::NoLines() : QString();
}

} // namespace kestrun
