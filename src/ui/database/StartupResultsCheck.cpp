/*
 * Checks in the background whether stored histories lack results and updates those that do. Start
 * tests the settings and starts one job; the job picks the histories through DueHistories, updates
 * them and hands its reports to OnChecked. Progress and the final message both leave through the
 * Reported signal, progress being posted to the window thread first. The job uses this object's
 * members, so m_jobs is declared last and is destroyed before them.
 */
#include "ui/database/StartupResultsCheck.h"

#include <chrono>

#include "core/file/ProgramFiles.h"
#include "database/DrawCalendar.h"
#include "database/HistoryStore.h"
#include "database/NewestDraw.h"
#include "database/UpdateMessage.h"
#include "platform/SjisText.h"
#include "settings/SettingsStore.h"
#include "ui/DownloadDetail.h"

namespace kestrun {

namespace {

// A status line holds one line.
QString OneLine(const Utf8Text& text)
{
    // A message of two lines, "a" and "b", becomes "a b".
    return FromUtf8(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

StartupResultsCheck::StartupResultsCheck(SettingsStore& settings, Histories history)
    : m_settings(settings), m_history(std::move(history))
{
}

// An unreadable history is the management window's to report; the check
// only reads it to decide.
std::vector<HistoryStore*> StartupResultsCheck::DueHistories(ResultSourceKind source) const
{
    // The pointers are borrowed from the stores that m_history gives; those must outlive the
    // update.
    std::vector<HistoryStore*> due;
    const auto now = std::chrono::system_clock::now();
    for (const Game game : GamesToUpdate(source, Game::Numbers4)) {
        HistoryStore& store = m_history(game);
        // Draws and details come from the same snapshot, so the newest draw is judged on lists
        // that belong together.
        const auto history = store.Snapshot();
        if (history->LoadError()) {
            continue;
        }
        const auto newest = FindNewestDraw(history->Draws(), history->Details());
        // A history in which no newest draw is found passes an empty date.
        if (NewerResultsDue(newest ? newest->date : std::string(), now)) {
            due.push_back(&store);
        }
    }
    return due;
}

StartupResultsCheck::~StartupResultsCheck() = default;

void StartupResultsCheck::Start()
{
    if (m_jobs.IsPending() || !m_settings.ReadResultsSource().checkAtStart) {
        return;
    }
    DownloadOptions options = m_settings.ReadDownloadOptions();
    // An unusable address ends the check without a message, before any job exists.
    if (!CheckSourceAddress(options)) {
        return;
    }
    // The lambda is mutable because it sets the running flag in its own options and later moves
    // them into the request.
    m_jobs.Start(
        [this, options = std::move(options)](const JobContext& job) mutable -> std::vector<UpdateReport> {
            options.running = &job.Running();
            // Reads options.source, so it has to come before the options are moved away below.
            const std::vector<HistoryStore*> due = DueHistories(options.source);
            if (due.empty()) {
                return {};
            }
            UpdateRequest request;
            request.options = std::move(options);
            request.progress = [this](const UpdateProgress& progress) {
                const QString text =
                    QStringLiteral("新しい結果を確認中: ") + FromUtf8(UpdateProgressText(progress));
                // This callback runs within the job, so the finished text is copied into the call
                // and the signal is emitted on the window thread.
                m_windowThread.Post([this, text] { emit Reported(text); });
            };
            return UpdateHistories(due, request);
        },
        [this](const std::vector<UpdateReport>& reports) { OnChecked(reports); });
}

void StartupResultsCheck::StopAndWait()
{
    m_jobs.StopAndWait(JobRunner::StoppedResult::Deliver);
}

void StartupResultsCheck::OnChecked(const std::vector<UpdateReport>& reports)
{
    if (reports.empty()) {
        return;
    }
    // One failed report is enough for the failure wording, even if other histories were updated.
    bool failed = false;
    for (const UpdateReport& report : reports) {
        if (report.failure) {
            LogDownloadDetail(report.failure->detail);
        }
        failed = failed || report.Failed();
    }
    const UpdateMessage message = UpdateMessageFor(reports, ExecutableFolder());
    emit Reported(failed ? QStringLiteral("新しい結果を確認できませんでした: ") + OneLine(message.text)
                         : OneLine(message.text));
}

} // namespace kestrun
