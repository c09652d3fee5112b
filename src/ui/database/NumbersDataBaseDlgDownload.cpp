// CNumbersDataBaseDlg: the download of one draw ("DL") and the automatic
// update ("自動更新"), each a job posting WM_DB_DOWNLOAD_DONE when it ends.
#include <QPushButton>

#include <array>

#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/ResultsUpdate.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/DownloadDetail.h"
#include "ui/database/NumbersDataBaseDlg.h"

namespace kestrun {

namespace {

constexpr std::array kEditButtons{id::database::AddButton, id::database::ChangeButton,
                                  id::database::DownloadButton, id::database::AutoUpdateButton};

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
        Warn(usable.error().message.bytes);
        return std::nullopt;
    }
    return options;
}

void CNumbersDataBaseDlg::SetEditButtonsEnabled(bool enabled)
{
    for (const int id : kEditButtons) {
        Button(id).setEnabled(enabled);
    }
}

void CNumbersDataBaseDlg::OnDownload()
{
    m_exchange.UpdateData(true);
    if (m_drawNumber.empty()) {
        Warn(Sjis("開催回を入力してください。"));
        return;
    }
    auto options = OptionsFromSettings();
    if (!options) {
        return;
    }
    m_jobDrawNumber = m_drawNumber;
    m_winningNumber.clear();
    SetEditButtonsEnabled(false);
    m_autoUpdate = false;
    m_jobPending = true;
    m_jobs.Start([this, drawNumber = m_jobDrawNumber, options = std::move(*options)](const JobContext& job) {
        m_downloaded = DownloadWinningNumber(drawNumber, StoppableBy(options, job));
        job.Post(JobMessage::WM_DB_DOWNLOAD_DONE);
    });
    m_exchange.UpdateData(false);
}

// While an update runs, the button reads "中止" and ends it after the draw
// in progress.
void CNumbersDataBaseDlg::OnAutoUpdateButton()
{
    if (m_jobPending && m_autoUpdate) {
        m_updateGoingOn.store(0);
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
        Warn(folder.error().message.bytes);
        return;
    }
    m_drawNumber = SkipListedDraws(kFirstUpdateDraw, m_database.m_drawNumbers);
    m_winningNumber.clear();
    SetEditButtonsEnabled(false);
    auto& stopButton = Button(id::database::AutoUpdateButton);
    stopButton.setText(QStringLiteral("中止"));
    stopButton.setEnabled(true);
    m_autoUpdate = true;
    m_jobPending = true;
    m_updating = m_database;
    m_updateGoingOn.store(1);
    m_jobs.Start([this, options = std::move(*options)](const JobContext& job) {
        const DownloadOptions stoppable = StoppableBy(options, job);
        m_updateReport = UpdateResults(m_updating, m_path, stoppable, &m_updateGoingOn);
        job.Post(JobMessage::WM_DB_DOWNLOAD_DONE);
    });
    m_exchange.UpdateData(false);
}

void CNumbersDataBaseDlg::OnJobMessage(JobMessage message)
{
    if (message != JobMessage::WM_DB_DOWNLOAD_DONE) {
        return;
    }
    m_jobs.EndDisplay();
    m_jobPending = false;
    if (m_autoUpdate) {
        OnUpdateDone();
    } else {
        OnDownloadDone();
    }
    SetEditButtonsEnabled(true);
}

// The downloaded number goes into the edits only; "追加" stores it. A
// download stopped by closing ends without a word.
void CNumbersDataBaseDlg::OnDownloadDone()
{
    if (m_downloaded) {
        m_drawNumber = m_jobDrawNumber;
        m_winningNumber = *m_downloaded;
        m_exchange.UpdateData(false);
        Inform(Sjis("ダウンロード完了。"));
        return;
    }
    LogDownloadDetail(m_downloaded.error().detail);
    if (m_closing) {
        return;
    }
    if (!m_downloaded.error().message.bytes.empty()) {
        Warn(m_downloaded.error().message.bytes);
    }
    Warn(Sjis("ダウンロードに失敗しました。"));
}

// A failed download is the update's normal end: the first draw not yet
// published. What it added is in the file already, whether it ended so, by
// "中止" or by closing the dialog.
void CNumbersDataBaseDlg::OnUpdateDone()
{
    m_database = std::move(m_updating);
    m_updating = CNumbersDataBase();
    if (!m_updateReport.added.empty()) {
        m_changed = true;
        LoadDetails();
    }
    FillList();
    m_drawNumber.clear();
    m_winningNumber.clear();
    m_exchange.UpdateData(false);
    Button(id::database::AutoUpdateButton).setText(QStringLiteral("自動更新"));
    if (!m_updateReport.saved) {
        Warn(m_updateReport.saved.error().message.bytes);
    }
    LogDownloadDetail(m_updateReport.endedBy.detail);
    if (m_closing) {
        return;
    }
    if (!m_updateReport.endedBy.message.bytes.empty()) {
        Warn(m_updateReport.endedBy.message.bytes);
    }
    Inform(Sjis("更新完了。"));
}

void CNumbersDataBaseDlg::done(int result)
{
    if (m_jobPending) {
        m_closing = true;
        m_updateGoingOn.store(0);
        // Hands the job's completion to OnJobMessage at once.
        m_jobs.StopAndWait();
    }
    QDialog::done(result);
}

} // namespace kestrun
