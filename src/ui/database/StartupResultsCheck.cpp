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
    return FromUtf8(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

StartupResultsCheck::StartupResultsCheck(SettingsStore& settings, HistoryStore& history)
    : m_settings(settings), m_history(history)
{
}

StartupResultsCheck::~StartupResultsCheck() = default;

void StartupResultsCheck::Start()
{
    if (m_jobs.IsPending() || !m_settings.ReadResultsSource().checkAtStart) {
        return;
    }
    DownloadOptions options = m_settings.ReadDownloadOptions();
    if (!CheckSourceAddress(options)) {
        return;
    }
    m_jobs.Start(
        [this, options = std::move(options), now = std::chrono::system_clock::now()](
            const JobContext& job) mutable -> std::optional<UpdateReport> {
            options.running = &job.Running();
            // An unreadable history is the management window's to report;
            // the check only reads it to decide.
            const auto history = m_history.Snapshot();
            if (history->LoadError()) {
                return std::nullopt;
            }
            const auto newest = FindNewestDraw(history->Draws(), history->Details());
            if (!NewerResultsDue(newest ? newest->date : std::string(), now)) {
                return std::nullopt;
            }
            UpdateRequest request;
            request.options = std::move(options);
            request.progress = [this](const UpdateProgress& progress) {
                const QString text =
                    QStringLiteral("新しい結果を確認中: ") + FromUtf8(UpdateProgressText(progress));
                m_windowThread.Post([this, text] { emit Reported(text); });
            };
            return UpdateHistory(m_history, request);
        },
        [this](const std::optional<UpdateReport>& report) { OnChecked(report); });
}

void StartupResultsCheck::StopAndWait()
{
    m_jobs.StopAndWait(JobRunner::StoppedResult::Deliver);
}

void StartupResultsCheck::OnChecked(const std::optional<UpdateReport>& report)
{
    if (!report) {
        return;
    }
    if (report->failure) {
        LogDownloadDetail(report->failure->detail);
    }
    const UpdateMessage message = UpdateMessageFor(*report, ExecutableFolder());
    emit Reported(report->Failed()
                      ? QStringLiteral("新しい結果を確認できませんでした: ") + OneLine(message.text)
                      : OneLine(message.text));
}

} // namespace kestrun
