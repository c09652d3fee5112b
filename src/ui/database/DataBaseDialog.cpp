// CNumbersDataBaseDlg: opening, the list and the edits by hand.
#include "ui/database/DataBaseDialog.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/DrawEdits.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/NewestDraw.h"
#include "database/UpdateStamp.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/database/HistoryImportDialog.h"

namespace kestrun {

namespace {

// The list's column widths in pixels, as the list view was set up.
constexpr int kDrawNumberWidth = 55;
constexpr int kWinningNumberWidth = 70;

} // namespace

CNumbersDataBaseDlg::CNumbersDataBaseDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings,
                                         std::string path, std::string drawNumber, std::string winningNumber,
                                         std::string bundledHistory)
    : JobDialog(parent, prompter), m_settings(settings), m_path(std::move(path)),
      m_bundledHistory(std::move(bundledHistory)), m_model(m_database, DrawListModel::WithDetails{m_details}),
      m_drawNumber(std::move(drawNumber)), m_winningNumber(std::move(winningNumber)),
      m_exchange(*this, prompter)
{
    BuildDialog(DataBaseDialogTemplate(), *this);
    SetJobControls({id::database::AddButton, id::database::ChangeButton, id::database::DownloadButton,
                    id::database::AutoUpdateButton});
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
    ShowPath();
    LoadAtOpening();
}

CNumbersDataBaseDlg::~CNumbersDataBaseDlg() = default;

void CNumbersDataBaseDlg::ConnectControls()
{
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });
    connect(&Button(id::database::AddButton), &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(&Button(id::database::ChangeButton), &QPushButton::clicked, this, [this] { OnChange(); });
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
    pathText->setText(QString::fromStdString(m_path));
    pathText->setCursorPosition(0);
}

// The newest draw with its date, and when the history was last updated.
void CNumbersDataBaseDlg::ShowStanding()
{
    Control<QLabel>(*this, id::database::StandingText)
        ->setText(
            FromSjis(HistoryStandingText(FindNewestDraw(m_database, m_details), ReadUpdateStamp(m_path))));
}

// The dates the standing shows are read once, not at every change by hand:
// the companion file holds thousands of rows. One that cannot be read shows
// no dates; the windows that write it report it.
void CNumbersDataBaseDlg::LoadDetails()
{
    m_details = LoadDrawDetails(m_path).value_or(DrawDetailsStore());
}

void CNumbersDataBaseDlg::LoadFromFile()
{
    if (const auto loaded = LoadHistory(m_database, m_path); !loaded) {
        m_prompter.Warn(this, loaded.error().message.bytes);
    }
    LoadDetails();
}

// The history as the file holds it, with the draw after the last one
// stored in an empty draw number edit.
void CNumbersDataBaseDlg::LoadAtOpening()
{
    LoadFromFile();
    FillList();
    // The details read best at their own widths, to the right of the
    // template's two; the newest draws are the ones a player looks for.
    for (int column = DrawListModel::kDateColumn; column < DrawListModel::kDetailColumnCount; ++column) {
        m_list->resizeColumnToContents(column);
    }
    m_list->scrollToBottom();
    if (m_drawNumber.empty() && !m_database.m_drawNumbers.empty()) {
        m_drawNumber = std::to_string(ReadLeadingInteger(m_database.m_drawNumbers.back()) + 1);
    }
    m_exchange.UpdateData(false);
}

void CNumbersDataBaseDlg::FillList()
{
    m_model.Refill();
    m_selected.reset();
    const bool empty = m_database.DrawCount() == 0;
    Control<QLabel>(*this, id::database::ImportHint)->setVisible(empty);
    Button(id::database::BundledImportButton).setVisible(empty && !m_bundledHistory.empty());
    ShowStanding();
}

// The history that comes with the program, imported as the import window
// imports a file, in that window.
void CNumbersDataBaseDlg::OnImportBundled()
{
    HistoryImportDialog import(this, m_prompter, m_settings, m_path);
    import.ImportFrom(m_bundledHistory);
    import.exec();
    if (!import.Changed()) {
        return;
    }
    m_exchange.UpdateData(true);
    LoadAtOpening();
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
    m_selected = row;
    m_drawNumber = m_database.m_drawNumbers[row];
    m_winningNumber =
        row < m_database.m_winningNumbers.size() ? m_database.m_winningNumbers[row] : std::string();
    m_exchange.UpdateData(false);
}

void CNumbersDataBaseDlg::OnAdd()
{
    m_exchange.UpdateData(true);
    if (const auto added = AddCheckedDraw(m_database, m_drawNumber, m_winningNumber); !added) {
        m_prompter.Warn(this, added.error().bytes);
        return;
    }
    ClearEditsAndSave();
}

void CNumbersDataBaseDlg::OnChange()
{
    m_exchange.UpdateData(true);
    const std::string before = m_selected && *m_selected < m_database.DrawCount()
                                   ? m_database.m_drawNumbers[*m_selected]
                                   : std::string();
    if (const auto changed = ChangeCheckedDraw(m_database, m_selected, m_drawNumber, m_winningNumber);
        !changed) {
        m_prompter.Warn(this, changed.error().bytes);
        return;
    }
    ClearEditsAndSave();
    // The date and prizes kept for the draw belonged to what it was.
    if (const auto forgotten = ForgetDrawDetails(m_database, m_path, before); !forgotten) {
        m_prompter.Warn(this, forgotten.error().bytes);
    }
    m_details.Erase(before);
    ShowStanding();
}

void CNumbersDataBaseDlg::ClearEditsAndSave()
{
    m_drawNumber.clear();
    m_winningNumber.clear();
    m_exchange.UpdateData(false);
    FillList();
    if (const auto saved = SaveHistory(m_database, m_path); !saved) {
        m_prompter.Warn(this, saved.error().message.bytes);
    }
    m_changed = true;
}

QPushButton& CNumbersDataBaseDlg::Button(int id) const
{
    return *Control<QPushButton>(*this, id);
}

} // namespace kestrun
