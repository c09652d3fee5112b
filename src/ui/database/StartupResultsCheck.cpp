#include "ui/database/StartupResultsCheck.h"

#include <chrono>

#include "core/text/Sjis.h"
#include "database/DrawCalendar.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/NewestDraw.h"
#include "database/ResultsUpdate.h"
#include "platform/SjisText.h"
#include "settings/SettingsStore.h"
#include "ui/DownloadDetail.h"

namespace kestrun {

namespace {

// "第7122〜7123回の結果を追加しました。", or one draw alone. Written as a QString
// at once: through Shift-JIS the wave dash would come back as a full-width
// tilde.
QString AddedText(const std::vector<AddedDraw>& added)
{
    QString draws = QString::fromStdString(added.front().drawNumber);
    if (added.size() > 1) {
        draws += QStringLiteral("〜") + QString::fromStdString(added.back().drawNumber);
    }
    return QStringLiteral("第%1回の結果を追加しました。").arg(draws);
}

// A status line holds one line.
QString FailureText(const std::string& sjisMessage)
{
    QString text = FromSjis(Sjis("新しい結果を確認できませんでした: ") + sjisMessage);
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

StartupResultsCheck::StartupResultsCheck(SettingsStore& settings, std::string historyPath)
    : m_settings(settings), m_historyPath(std::move(historyPath))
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
        [path = m_historyPath, options = std::move(options), now = std::chrono::system_clock::now()](
            const JobContext& job) mutable -> std::optional<AutomaticUpdateReport> {
            options.running = &job.Running();
            CNumbersDataBase database;
            // An unreadable history or companion is the management window's
            // to report; the check only reads them to decide.
            const auto details = LoadDrawDetails(path);
            if (!LoadHistory(database, path) || !details) {
                return std::nullopt;
            }
            const auto newest = FindNewestDraw(database, *details);
            if (!NewerResultsDue(newest ? newest->date : std::string(), now)) {
                return std::nullopt;
            }
            return UpdateResults(database, path, options);
        },
        [this](const std::optional<AutomaticUpdateReport>& report) { OnChecked(report); });
}

// The draws it added are in the file already: the windows hear of them.
void StartupResultsCheck::StopAndWait()
{
    m_jobs.StopAndWait(JobRunner::StoppedResult::Deliver);
}

void StartupResultsCheck::OnChecked(const std::optional<AutomaticUpdateReport>& report)
{
    if (!report) {
        return;
    }
    LogDownloadDetail(report->endedBy.detail);
    if (!report->added.empty()) {
        emit HistoryChanged();
        emit Reported(AddedText(report->added));
    }
    if (!report->saved) {
        emit Reported(FailureText(report->saved.error().message.bytes));
    } else if (!report->endedBy.message.bytes.empty()) {
        emit Reported(FailureText(report->endedBy.message.bytes));
    }
}

} // namespace kestrun
