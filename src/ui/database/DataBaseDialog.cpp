// CNumbersDataBaseDlg: opening, the list and the edits by hand.
#include "ui/database/DataBaseDialog.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/text/Sjis.h"
#include "database/DrawChecks.h"
#include "database/DrawEdits.h"
#include "database/HistoryStore.h"
#include "database/NewestDraw.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/DialogResizing.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/PlayerSession.h"
#include "ui/database/HistoryImportDialog.h"

namespace kestrun {

namespace {

// The list's column widths in pixels, as the list view was set up.
constexpr int kDrawNumberWidth = 55;
constexpr int kWinningNumberWidth = 70;

} // namespace

CNumbersDataBaseDlg::CNumbersDataBaseDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings,
                                         PlayerSession& session, std::string drawNumber,
                                         std::string winningNumber, std::string bundledHistory)
    : JobDialog(parent, prompter), m_settings(settings), m_session(session), m_history(session.History()),
      m_bundledHistory(std::move(bundledHistory)), m_model(m_database, DrawListModel::WithDetails{m_details}),
      m_drawNumber(std::move(drawNumber)), m_winningNumber(std::move(winningNumber)),
      m_exchange(*this, prompter)
{
    BuildDialog(DataBaseDialogTemplate(), *this);
    SetJobControls({id::database::AddButton, id::database::ChangeButton, id::database::DownloadButton,
                    id::database::AutoUpdateButton, id::database::UndoButton});
    KeepResultsOfStoppedJobs();
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    m_list = Control<QTableView>(*this, id::database::DrawList);
    m_list->setModel(&m_model);
    m_list->setColumnWidth(DrawListModel::DrawNumberColumn, kDrawNumberWidth);
    m_list->setColumnWidth(DrawListModel::WinningNumberColumn, kWinningNumberWidth);
    m_exchange.BindText(id::DrawNumberEdit, m_drawNumber);
    m_exchange.BindText(id::WinningNumberEdit, m_winningNumber);
    ConnectControls();
    connect(&session, &PlayerSession::HistoryChanged, this, [this] { ShowHistory(); });
    ShowPath();
    // Another program may have written the history since it was read.
    m_history.Refresh();
    ShowHistory();
    if (const auto& failure = m_history.Snapshot()->LoadError()) {
        m_prompter.Warn(this, failure->bytes);
    }
    // The details read best at their own widths, to the right of the
    // template's two; the newest draws are the ones a player looks for.
    for (int column = DrawListModel::kDateColumn; column < DrawListModel::kDetailColumnCount; ++column) {
        m_list->resizeColumnToContents(column);
    }
    MakeResizable();
    m_list->scrollToBottom();
    SuggestNextDraw();
}

// The draw after the last one stored, in an empty draw number edit.
void CNumbersDataBaseDlg::SuggestNextDraw()
{
    if (m_drawNumber.empty() && !m_database.m_drawNumbers.empty()) {
        m_drawNumber = std::to_string(
            std::min<std::int64_t>(ReadLeadingInteger(m_database.m_drawNumbers.back()), kLastDrawNumber) + 1);
    }
    m_exchange.UpdateData(false);
}

// The list takes what the window grows by; the buttons beside it keep to
// its right, 元に戻す and 終了 to its lower corner, the standing and the
// path under it. Where the screen has the room the window opens wide enough
// for every column, the prizes included.
void CNumbersDataBaseDlg::MakeResizable()
{
    const QRect list = m_list->geometry();
    std::vector<ControlStretch> stretches{{m_list, {0.0, 0.0, 1.0, 1.0}}};
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        if (place.left() > list.right()) {
            const int id = ControlIdOf(*control);
            const double down = id == id::database::UndoButton || id == id::Ok ? 1.0 : 0.0;
            stretches.push_back({control, {1.0, down, 1.0, down}});
        } else if (place.top() > list.bottom()) {
            stretches.push_back({control, {0.0, 1.0, 1.0, 1.0}});
        }
    }
    const int wholeWidth = WholeTableSize(*m_list).width() + m_list->verticalScrollBar()->sizeHint().width();
    new DialogResizing(*this, std::move(stretches), size(),
                       size() + QSize(std::max(0, wholeWidth - list.width()), 0));
}

// A job still running would post its progress to members that are going.
CNumbersDataBaseDlg::~CNumbersDataBaseDlg()
{
    m_updateGoingOn->store(0);
    DiscardJob();
}

void CNumbersDataBaseDlg::ConnectControls()
{
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });
    connect(&Button(id::database::AddButton), &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(&Button(id::database::ChangeButton), &QPushButton::clicked, this, [this] { OnChange(); });
    connect(&Button(id::database::UndoButton), &QPushButton::clicked, this, [this] { OnUndo(); });
    connect(&Button(id::database::DownloadButton), &QPushButton::clicked, this, [this] { OnDownload(); });
    connect(&Button(id::database::AutoUpdateButton), &QPushButton::clicked, this,
            [this] { OnAutoUpdateButton(); });
    connect(&Button(id::database::BundledImportButton), &QPushButton::clicked, this,
            [this] { OnImportBundled(); });
    connect(&Button(id::Ok), &QPushButton::clicked, this, &QDialog::accept);
}

// Which file the changes go to: in the start-up directory or the user's
// data folder.
void CNumbersDataBaseDlg::ShowPath()
{
    auto* pathText = Control<QLineEdit>(*this, id::database::PathText);
    pathText->setAccessibleName(QStringLiteral("変更の保存先"));
    pathText->setText(QString::fromStdString(m_history.DatabasePath()));
    pathText->setCursorPosition(0);
}

// The newest draw with its date, and when the history was last updated.
void CNumbersDataBaseDlg::ShowStanding()
{
    Control<QLabel>(*this, id::database::StandingText)
        ->setText(FromSjis(
            HistoryStandingText(FindNewestDraw(m_database, m_details), m_history.Snapshot()->UpdateStamp())));
}

// The list shows the history as the store holds it now.
void CNumbersDataBaseDlg::ShowHistory()
{
    const auto history = m_history.Snapshot();
    m_database = history->Draws();
    m_details = history->Details();
    FillList();
}

void CNumbersDataBaseDlg::FillList()
{
    m_model.Refill();
    m_selected.reset();
    const bool empty = m_database.DrawCount() == 0;
    Control<QLabel>(*this, id::database::ImportHint)->setVisible(empty);
    Button(id::database::BundledImportButton).setVisible(empty && !m_bundledHistory.empty());
    Button(id::database::UndoButton).setEnabled(!m_undo.empty() && !IsJobPending());
    ShowStanding();
}

// The history that comes with the program, imported as the import window
// imports a file, in that window.
void CNumbersDataBaseDlg::OnImportBundled()
{
    HistoryImportDialog import(this, m_prompter, m_settings, m_history);
    import.ImportFrom(m_bundledHistory);
    import.exec();
    if (!import.Changed()) {
        return;
    }
    m_exchange.UpdateData(true);
    ShowHistory();
    SuggestNextDraw();
    m_changed = true;
}

void CNumbersDataBaseDlg::OnSelectionChanged()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        m_selected.reset();
        return;
    }
    const auto row = static_cast<std::size_t>(rows.front().row());
    if (row >= m_database.m_winningNumbers.size()) {
        return;
    }
    m_selected = HistoryEntry{m_database.m_drawNumbers[row], m_database.m_winningNumbers[row], std::nullopt};
    m_drawNumber = m_selected->drawNumber;
    m_winningNumber = m_selected->winningNumber;
    m_exchange.UpdateData(false);
}

// A draw after the newest the operator has published is most likely a slip
// of the keyboard: asked first, once that draw is known.
bool CNumbersDataBaseDlg::ConfirmedBeyondPublished(const std::string& drawNumber)
{
    const auto published = m_history.NewestPublished();
    const auto draw = ParseDrawNumber(drawNumber);
    if (!published || !draw || *draw <= *published) {
        return true;
    }
    const QString question =
        QStringLiteral("第%1回は公開済みの最新（第%2回）より後の回です。このまま保存しますか？")
            .arg(*draw)
            .arg(*published);
    return m_prompter.ShowMessage(this, question, MessageIcon::Question, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void CNumbersDataBaseDlg::WriteHandEdit(
    const std::function<std::expected<HandEdit, SjisMessage>(HistoryState&)>& edit)
{
    std::optional<HandEdit> done;
    const auto written = m_history.Write([&](HistoryState& state) -> std::expected<void, SjisMessage> {
        auto made = edit(state);
        if (!made) {
            return std::unexpected(std::move(made.error()));
        }
        done = std::move(*made);
        return {};
    });
    if (!written) {
        const auto named =
            NamingRefusedText(written.error(), m_history.Game(), m_drawNumber, m_winningNumber);
        if (named) {
            m_prompter.Warn(this, *named);
        } else {
            m_prompter.Warn(this, written.error().bytes);
        }
        ShowHistory();
        return;
    }
    m_undo.push_back(std::move(*done));
    m_changed = true;
    ClearEdits();
    ShowHistory();
}

void CNumbersDataBaseDlg::OnAdd()
{
    m_exchange.UpdateData(true);
    if (!ConfirmedBeyondPublished(m_drawNumber)) {
        return;
    }
    WriteHandEdit([drawNumber = m_drawNumber, winningNumber = m_winningNumber,
                   downloaded = m_downloaded](HistoryState& state) {
        return AddDrawByHand(state, drawNumber, winningNumber, downloaded);
    });
}

void CNumbersDataBaseDlg::OnChange()
{
    m_exchange.UpdateData(true);
    const auto index = SelectedIndex();
    // Only a change that would be made is asked about.
    if (index && m_selected->drawNumber != m_drawNumber &&
        CheckChangedDraw(m_database, index, m_drawNumber, m_winningNumber)) {
        if (LeavesOutOfOrder(m_database, *index, m_drawNumber)) {
            const QString question =
                QStringLiteral("第%1回を第%2回にすると、開催回の順序が崩れます。このまま変更しますか？")
                    .arg(QString::fromStdString(m_selected->drawNumber),
                         QString::fromStdString(m_drawNumber));
            if (m_prompter.ShowMessage(this, question, MessageIcon::Question, MessageButtons::YesNo) !=
                MessageAnswer::Yes) {
                return;
            }
        }
    }
    if (!ConfirmedBeyondPublished(m_drawNumber)) {
        return;
    }
    WriteHandEdit([selected = m_selected, drawNumber = m_drawNumber,
                   winningNumber = m_winningNumber](HistoryState& state) {
        return ChangeDrawByHand(state, selected, drawNumber, winningNumber);
    });
}

// Where the list shows the selected draw now, if it still does.
std::optional<std::size_t> CNumbersDataBaseDlg::SelectedIndex() const
{
    if (!m_selected) {
        return std::nullopt;
    }
    const auto row = std::ranges::find(m_database.m_drawNumbers, m_selected->drawNumber);
    if (row == m_database.m_drawNumbers.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row - m_database.m_drawNumbers.begin());
}

void CNumbersDataBaseDlg::OnUndo()
{
    if (m_undo.empty()) {
        return;
    }
    const HandEdit edit = m_undo.back();
    const auto written = m_history.Write([&edit](HistoryState& state) { return UndoHandEdit(state, edit); });
    if (!written) {
        m_prompter.Warn(this, written.error().bytes);
        return;
    }
    m_undo.pop_back();
    m_changed = true;
    ShowHistory();
}

void CNumbersDataBaseDlg::ClearEdits()
{
    m_drawNumber.clear();
    m_winningNumber.clear();
    m_downloaded.reset();
    m_exchange.UpdateData(false);
}

QPushButton& CNumbersDataBaseDlg::Button(int id) const
{
    return *Control<QPushButton>(*this, id);
}

} // namespace kestrun
