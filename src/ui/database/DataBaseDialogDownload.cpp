// CNumbersDataBaseDlg: the download of one draw ("DL") and the automatic
// update ("自動更新"), each a job.
#include <QPushButton>

#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/ResultsUpdate.h"
#include "platform/Prompter.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/DownloadDetail.h"
#include "ui/database/DataBaseDialog.h"

namespace kestrun {

namespace {

// The download as a job runs it: the job's running flag stops the transfer
// under way when the dialog closes.
DownloadOptions StoppableBy(DownloadOptions options, const JobContext& job)
{
    options.running = &job.Running();
    return options;
}

} // namespace

// The source the main view uses too; without a usable address the
// download library's own message says why, and no job starts.
std::optional<DownloadOptions> CNumbersDataBaseDlg::OptionsFromSettings()
{
    DownloadOptions options = m_settings.ReadDownloadOptions();
    if (const auto usable = CheckSourceAddress(options); !usable) {
        m_prompter.Warn(this, DownloadMessage(usable.error()));
        return std::nullopt;
    }
    return options;
}

void CNumbersDataBaseDlg::OnDownload()
{
    m_exchange.UpdateData(true);
    if (m_drawNumber.empty()) {
        m_prompter.Warn(this, Sjis("開催回を入力してください。"));
        return;
    }
    auto options = OptionsFromSettings();
    if (!options) {
        return;
    }
    m_winningNumber.clear();
    m_autoUpdate = false;
    StartJob(
        [drawNumber = m_drawNumber, options = std::move(*options)](const JobContext& job) {
            return DownloadWinningNumber(drawNumber, StoppableBy(options, job));
        },
        [this, drawNumber = m_drawNumber](std::expected<std::string, DownloadError> downloaded) {
            OnDownloadDone(drawNumber, downloaded);
        });
    m_exchange.UpdateData(false);
}

// While an update runs, the button reads "中止" and ends it after the draw
// in progress.
void CNumbersDataBaseDlg::OnAutoUpdateButton()
{
    if (IsJobPending() && m_autoUpdate) {
        m_updateGoingOn->store(0);
        Button(id::database::AutoUpdateButton).setEnabled(false);
        return;
    }
    OnAutoUpdate();
}

// The update works on a copy of the database, so the list can read the
// dialog's own meanwhile; the copy with the added draws is saved by the job
// and taken over when it ends.
void CNumbersDataBaseDlg::OnAutoUpdate()
{
    auto options = OptionsFromSettings();
    if (!options) {
        return;
    }
    if (const auto folder = CreateHistoryFolder(m_path); !folder) {
        m_prompter.Warn(this, folder.error().message.bytes);
        return;
    }
    m_drawNumber = SkipListedDraws(kFirstUpdateDraw, m_database.m_drawNumbers);
    m_winningNumber.clear();
    m_autoUpdate = true;
    m_updateGoingOn->store(1);
    StartJob(
        [database = m_database, path = m_path, options = std::move(*options),
         goingOn = m_updateGoingOn](const JobContext& job) mutable {
            auto report = UpdateResults(database, path, StoppableBy(options, job), goingOn.get());
            return UpdateOutcome{std::move(database), std::move(report)};
        },
        [this](UpdateOutcome outcome) { OnUpdateDone(std::move(outcome)); });
    auto& stopButton = Button(id::database::AutoUpdateButton);
    stopButton.setText(QStringLiteral("中止"));
    stopButton.setEnabled(true);
    m_exchange.UpdateData(false);
}

// The downloaded number goes into the edits only; "追加" stores it. A
// download stopped by closing ends without a word.
void CNumbersDataBaseDlg::OnDownloadDone(const std::string& drawNumber,
                                         const std::expected<std::string, DownloadError>& downloaded)
{
    if (downloaded) {
        m_drawNumber = drawNumber;
        m_winningNumber = *downloaded;
        m_exchange.UpdateData(false);
        m_prompter.Inform(this, Sjis("ダウンロード完了。"));
        return;
    }
    LogDownloadDetail(downloaded.error().detail);
    if (IsClosing()) {
        return;
    }
    if (!downloaded.error().message.bytes.empty()) {
        m_prompter.Warn(this, DownloadMessage(downloaded.error()));
    }
    m_prompter.Warn(this, Sjis("ダウンロードに失敗しました。"));
}

// A failed download is the update's normal end: the first draw not yet
// published. What it added is in the file already, whether it ended so, by
// "中止" or by closing the dialog.
void CNumbersDataBaseDlg::OnUpdateDone(UpdateOutcome outcome)
{
    m_database = std::move(outcome.database);
    const AutomaticUpdateReport& report = outcome.report;
    if (!report.added.empty()) {
        m_changed = true;
        LoadDetails();
    }
    FillList();
    m_drawNumber.clear();
    m_winningNumber.clear();
    m_exchange.UpdateData(false);
    Button(id::database::AutoUpdateButton).setText(QStringLiteral("自動更新"));
    if (!report.saved) {
        m_prompter.Warn(this, report.saved.error().message.bytes);
    }
    LogDownloadDetail(report.endedBy.detail);
    if (IsClosing()) {
        return;
    }
    if (!report.endedBy.message.bytes.empty()) {
        m_prompter.Warn(this, DownloadMessage(report.endedBy));
    }
    m_prompter.Inform(this, Sjis("更新完了。"));
}

void CNumbersDataBaseDlg::done(int result)
{
    m_updateGoingOn->store(0);
    JobDialog::done(result);
}

} // namespace kestrun
