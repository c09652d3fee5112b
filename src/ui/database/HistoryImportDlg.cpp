/*
 * Runs one import at a time on a background job and shows its outcome in the dialog. An import
 * reads the source field, locks the two action buttons and starts the job, which leaves its result
 * in members and posts a completion message. The message handler, on the dialog's side, then
 * unlocks the buttons and turns those members into the summary text. Closing goes through done(),
 * which makes a running job finish through that same handler first.
 */
#include "ui/database/HistoryImportDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/text/Sjis.h"
#include "database/HistoryFetch.h"
#include "platform/DialogBuilder.h"
#include "platform/FileFilter.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/DownloadDetail.h"

namespace kestrun {

namespace {

const QString kHistoryFilter = QStringLiteral("履歴ファイル (*.csv *.txt *.tsv);;すべてのファイル (*)");

} // namespace

CHistoryImportDlg::CHistoryImportDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings,
                                     std::string databasePath)
    : QDialog(parent), m_prompter(prompter), m_settings(settings), m_databasePath(std::move(databasePath)),
      m_outcome(std::unexpected(SjisMessage{})), m_jobs([this](JobMessage message) { OnJobMessage(message); })
{
    BuildDialog(HistoryImportDialogTemplate(), *this);
    SourceEdit().setText(QString::fromStdString(settings.ReadHistoryAddress()));
    auto& bar = *Control<QProgressBar>(*this, id::historyImport::Progress);
    // A range of 0 to 0 makes Qt draw a busy indicator, as the job reports no progress to measure.
    bar.setRange(0, 0);
    bar.setVisible(false);
    connect(Control<QPushButton>(*this, id::historyImport::BrowseButton), &QPushButton::clicked, this,
            [this] { OnBrowse(); });
    connect(Control<QPushButton>(*this, id::historyImport::ImportButton), &QPushButton::clicked, this,
            [this] { OnImport(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

CHistoryImportDlg::~CHistoryImportDlg() = default;

QLineEdit& CHistoryImportDlg::SourceEdit() const
{
    return *Control<QLineEdit>(*this, id::historyImport::SourceEdit);
}

void CHistoryImportDlg::OnBrowse()
{
    if (const auto chosen = m_prompter.AskOpenFileName(this, kHistoryFilter, QString()); chosen) {
        SourceEdit().setText(*chosen);
    }
}

void CHistoryImportDlg::ImportFrom(const std::string& source)
{
    // OnImport takes its source from the field, so the text has to be there before the call.
    SourceEdit().setText(QString::fromStdString(source));
    OnImport();
}

void CHistoryImportDlg::OnImport()
{
    const QString typed = SourceEdit().text().trimmed();
    if (typed.isEmpty()) {
        m_prompter.ShowMessage(this, QStringLiteral("履歴ファイルかアドレスを入力してください。"),
                               MessageIcon::Warning);
        SourceEdit().setFocus();
        return;
    }
    const bool address = IsHistoryAddress(typed.toStdString());
    // A file name goes to the file system in its local encoding.
    const std::string source = address ? typed.toStdString() : LocalPath(typed);
    if (address) {
        // Stored before the fetch, so the address is remembered even if the import then fails.
        // File names are not stored.
        m_settings.WriteHistoryAddress(source);
    }
    SetButtonsEnabled(false);
    Control<QProgressBar>(*this, id::historyImport::Progress)->setVisible(true);
    ShowSummary(Sjis("インポートしています..."));
    m_importing = true;
    // `source` is captured by value because this function returns while the job may still be
    // reading it.
    m_jobs.Start([this, source](const JobContext& job) {
        auto bytes = ReadHistorySource(source, &job.Running());
        if (bytes) {
            m_outcome = ImportHistory(m_databasePath, *bytes);
        } else {
            m_outcome = std::unexpected(std::move(bytes.error().message));
            m_detail = std::move(bytes.error().detail);
        }
        // Posted after the result members are written, since the handler reads them as soon as the
        // message arrives.
        job.Post(JobMessage::WM_HISTORY_IMPORT_DONE);
    });
}

void CHistoryImportDlg::OnJobMessage(JobMessage message)
{
    if (message != JobMessage::WM_HISTORY_IMPORT_DONE) {
        return;
    }
    m_jobs.EndDisplay();
    m_importing = false;
    Control<QProgressBar>(*this, id::historyImport::Progress)->setVisible(false);
    SetButtonsEnabled(true);
    LogDownloadDetail(m_detail);
    // A successful job leaves m_detail alone, so without this the words of an earlier failure
    // would be logged again after the next import.
    m_detail.clear();
    if (!m_outcome) {
        ShowSummary(Sjis("インポートできませんでした。\n") + m_outcome.error().bytes);
        return;
    }
    // Stays true once set: an import adding 5 draws followed by one adding 0 still counts as a
    // change.
    m_changed = m_changed || m_outcome->added > 0;
    ShowSummary(Sjis("インポートしました。\n") + ImportSummaryText(*m_outcome));
}

void CHistoryImportDlg::SetButtonsEnabled(bool enabled)
{
    for (const int button : {id::historyImport::BrowseButton, id::historyImport::ImportButton}) {
        Control<QPushButton>(*this, button)->setEnabled(enabled);
    }
}

void CHistoryImportDlg::ShowSummary(const std::string& sjisText)
{
    Control<QPlainTextEdit>(*this, id::historyImport::Summary)->setPlainText(FromSjis(sjisText));
}

void CHistoryImportDlg::done(int result)
{
    // The wait comes before QDialog::done so that m_changed already reflects the stopped import
    // when the caller reads Changed().
    if (m_importing) {
        // Hands the job's completion to OnJobMessage at once.
        m_jobs.StopAndWait();
    }
    QDialog::done(result);
}

} // namespace kestrun
