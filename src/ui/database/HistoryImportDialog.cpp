/*
 * Runs a history import from a file or an address and shows its outcome as text. Both the button
 * and ImportFrom lead to OnImport, which checks the source field and starts a job; the job reads
 * the source and imports it, and its ImportOutcome goes to OnImported. The job works only on its
 * own copy of the source and on the history store, while the widgets and m_changed are left to the
 * dialog's methods.
 */
#include "ui/database/HistoryImportDialog.h"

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
#include "ui/GameTitle.h"

namespace kestrun {

namespace {

const QString kHistoryFilter = QStringLiteral("履歴ファイル (*.csv *.txt *.tsv);;すべてのファイル (*)");

} // namespace

HistoryImportDialog::HistoryImportDialog(QWidget* parent, Prompter& prompter, SettingsStore& settings,
                                         HistoryStore& history)
    : JobDialog(parent, prompter), m_settings(settings), m_history(history)
{
    BuildDialog(HistoryImportDialogTemplate(), *this);
    NameGameInTitle(*this, m_history.Game());
    SetJobControls({id::historyImport::BrowseButton, id::historyImport::ImportButton});
    // OnImported is what sets m_changed, so the outcome of an import stopped by closing matters
    // too: it may already have added draws.
    KeepResultsOfStoppedJobs();
    FindControl(*this, id::historyImport::Summary)->setAccessibleName(QStringLiteral("インポートの結果"));
    SourceEdit().setText(QString::fromStdString(settings.ReadHistoryAddress()));
    auto& bar = *Control<QProgressBar>(*this, id::historyImport::Progress);
    // An equal minimum and maximum make Qt show a busy bar without a percentage; no step count is
    // reported here.
    bar.setRange(0, 0);
    bar.setVisible(false);
    connect(Control<QPushButton>(*this, id::historyImport::BrowseButton), &QPushButton::clicked, this,
            [this] { OnBrowse(); });
    connect(Control<QPushButton>(*this, id::historyImport::ImportButton), &QPushButton::clicked, this,
            [this] { OnImport(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

HistoryImportDialog::~HistoryImportDialog() = default;

QLineEdit& HistoryImportDialog::SourceEdit() const
{
    return *Control<QLineEdit>(*this, id::historyImport::SourceEdit);
}

void HistoryImportDialog::OnBrowse()
{
    if (const auto chosen = m_prompter.AskOpenFileName(this, kHistoryFilter, QString()); chosen) {
        // A cancelled choice leaves the field as it was, and a chosen file is not imported until
        // the import button is pressed.
        SourceEdit().setText(*chosen);
    }
}

void HistoryImportDialog::ImportFrom(const std::string& source)
{
    // Going through the field gives this source the same trimming and address check as a typed
    // one.
    SourceEdit().setText(QString::fromStdString(source));
    OnImport();
}

void HistoryImportDialog::OnImport()
{
    const QString typed = SourceEdit().text().trimmed();
    // The text is already trimmed, so blanks alone count as no input.
    if (typed.isEmpty()) {
        m_prompter.Warn(this, Sjis("履歴ファイルかアドレスを入力してください。"));
        SourceEdit().setFocus();
        return;
    }
    const bool address = IsHistoryAddress(typed.toStdString());
    // A file name goes to the file system in its local encoding.
    const std::string source = address ? typed.toStdString() : LocalPath(typed);
    if (address) {
        // Written before the job starts, so an address is remembered even when its import fails.
        // File names are not stored.
        m_settings.WriteHistoryAddress(source);
    }
    Control<QProgressBar>(*this, id::historyImport::Progress)->setVisible(true);
    ShowSummary(Sjis("インポートしています..."));
    // The source is captured by value because the job outlasts this call; the history is a
    // reference and must live until the job ends.
    StartJob(
        [source, &history = m_history](const JobContext& job) -> ImportOutcome {
            auto bytes = ReadHistorySource(source, &job.Running());
            if (!bytes) {
                // The message is for the summary and the detail for the log; an unreadable source
                // returns here, before the history is touched.
                return {std::unexpected(std::move(bytes.error().message)), std::move(bytes.error().detail)};
            }
            return {ImportHistory(history, *bytes), {}};
        },
        [this](ImportOutcome outcome) { OnImported(std::move(outcome)); });
}

void HistoryImportDialog::OnImported(ImportOutcome outcome)
{
    Control<QProgressBar>(*this, id::historyImport::Progress)->setVisible(false);
    LogDownloadDetail(outcome.detail);
    if (!outcome.report) {
        // Both parts are Shift_JIS bytes, joined before ShowSummary converts the whole.
        ShowSummary(Sjis("インポートできませんでした。\n") + outcome.report.error().bytes);
        return;
    }
    // Once true it stays true: an import adding 3 draws followed by one adding 0 still counts as a
    // change.
    m_changed = m_changed || outcome.report->added > 0;
    ShowSummary(Sjis("インポートしました。\n") + ImportSummaryText(*outcome.report).bytes);
}

void HistoryImportDialog::ShowSummary(const std::string& sjisText)
{
    Control<QPlainTextEdit>(*this, id::historyImport::Summary)->setPlainText(FromSjis(sjisText));
}

} // namespace kestrun
