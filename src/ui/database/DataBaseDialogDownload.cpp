// CNumbersDataBaseDlg: the download of one draw ("DL") and the automatic
// update ("自動更新"), each a job.
#include <QLabel>
#include <QPushButton>

#include "core/DrawNumber.h"
#include "core/file/ProgramFiles.h"
#include "core/text/Sjis.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "database/UpdateMessage.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/DownloadDetail.h"
#include "ui/PlayerSession.h"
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
    const auto draw = ParseDrawNumber(m_drawNumber);
    if (!draw) {
        m_prompter.Warn(this, Sjis("開催回は1から999999999までの数を入力してください。"));
        return;
    }
    auto options = OptionsFromSettings();
    if (!options) {
        return;
    }
    m_winningNumber.clear();
    m_downloaded.reset();
    m_autoUpdate = false;
    StartJob([&history = m_history, draw = *draw, options = std::move(*options)](
                 const JobContext& job) { return FetchDraw(history, draw, StoppableBy(options, job)); },
             [this, drawNumber = m_drawNumber](std::expected<DrawResult, DownloadError> downloaded) {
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

// Each draw the update reads is written through the store at once; the list
// follows as the store tells of it.
void CNumbersDataBaseDlg::OnAutoUpdate()
{
    auto options = OptionsFromSettings();
    if (!options) {
        return;
    }
    // The month pages are walked from the first draw missing after 1030,
    // which the edit shows as the window always has.
    m_drawNumber.clear();
    if (options->source == ResultSourceKind::MonthPages) {
        m_drawNumber = std::to_string(m_history.Snapshot()->FirstMissingFrom(kFirstUpdateDraw));
    }
    m_winningNumber.clear();
    m_autoUpdate = true;
    m_updateGoingOn->store(1);
    UpdateRequest request;
    request.options = std::move(*options);
    request.goingOn = m_updateGoingOn.get();
    request.progress = [this](const UpdateProgress& progress) {
        m_windowThread.Post([this, progress] { OnUpdateProgress(progress); });
    };
    // One reading of each results file brings every game's history up to date.
    std::vector<HistoryStore*> stores;
    for (const Game game : GamesToUpdate(request.options.source, m_history.Game())) {
        stores.push_back(&m_session.History(game));
    }
    StartJob(
        [stores = std::move(stores), request = std::move(request),
         goingOn = m_updateGoingOn](const JobContext& job) mutable {
            request.options = StoppableBy(request.options, job);
            return UpdateHistories(stores, request);
        },
        [this](const std::vector<UpdateReport>& reports) { OnUpdateDone(reports); });
    auto& stopButton = Button(id::database::AutoUpdateButton);
    stopButton.setText(QStringLiteral("中止"));
    stopButton.setEnabled(true);
    Control<QLabel>(*this, id::database::StandingText)
        ->setText(QStringLiteral("結果の一覧を確かめています…"));
    m_exchange.UpdateData(false);
}

void CNumbersDataBaseDlg::OnUpdateProgress(const UpdateProgress& progress)
{
    if (IsJobPending() && m_autoUpdate) {
        Control<QLabel>(*this, id::database::StandingText)->setText(FromUtf8(UpdateProgressText(progress)));
    }
}

// The downloaded number goes into the edits; "追加" stores it with what else
// the download read. A download stopped by closing ends without a word.
void CNumbersDataBaseDlg::OnDownloadDone(const std::string& drawNumber,
                                         const std::expected<DrawResult, DownloadError>& downloaded)
{
    if (downloaded) {
        m_drawNumber = drawNumber;
        m_winningNumber = downloaded->winningNumber;
        m_downloaded = HistoryEntry{drawNumber, downloaded->winningNumber, DetailsOfResult(*downloaded)};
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
        return;
    }
    m_prompter.Warn(this, Sjis("ダウンロードに失敗しました。"));
}

// What the update did, as it is: the draws added, nothing new, or the
// failure with what came before it. What it added is stored already,
// whether it ended so, by "中止" or by closing the dialog.
void CNumbersDataBaseDlg::OnUpdateDone(const std::vector<UpdateReport>& reports)
{
    for (const UpdateReport& report : reports) {
        m_changed = m_changed || (report.game == m_history.Game() && !report.added.empty());
        if (report.failure) {
            LogDownloadDetail(report.failure->detail);
        }
    }
    Button(id::database::AutoUpdateButton).setText(QStringLiteral("自動更新"));
    ShowHistory();
    m_drawNumber.clear();
    m_winningNumber.clear();
    m_exchange.UpdateData(false);
    if (IsClosing()) {
        return;
    }
    const UpdateMessage message = UpdateMessageFor(reports, ExecutableFolder());
    m_prompter.ShowMessage(this, FromUtf8(message.text),
                           message.warning ? MessageIcon::Warning : MessageIcon::Information);
}

void CNumbersDataBaseDlg::done(int result)
{
    m_updateGoingOn->store(0);
    JobDialog::done(result);
}

} // namespace kestrun
