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
    : m_settings(settings), m_historyPath(std::move(historyPath)),
      m_jobs([this](JobMessage message) { OnJobMessage(message); })
{
}

StartupResultsCheck::~StartupResultsCheck() = default;

void StartupResultsCheck::Start()
{
    if (m_pending || !m_settings.ReadResultsSource().checkAtStart) {
        return;
    }
    DownloadOptions options = m_settings.ReadDownloadOptions();
    if (!CheckSourceAddress(options)) {
        return;
    }
    m_pending = true;
    m_jobs.Start([this, options = std::move(options),
                  now = std::chrono::system_clock::now()](const JobContext& job) mutable {
        options.running = &job.Running();
        CNumbersDataBase database;
        m_updated = false;
        // An unreadable history or companion is the management window's to
        // report; the check only reads them to decide.
        const auto details = LoadDrawDetails(m_historyPath);
        if (LoadHistory(database, m_historyPath) && details) {
            const auto newest = FindNewestDraw(database, *details);
            if (NewerResultsDue(newest ? newest->date : std::string(), now)) {
                m_report = UpdateResults(database, m_historyPath, options);
                m_updated = true;
            }
        }
        job.Post(JobMessage::WM_RESULTS_CHECK_DONE);
    });
}

void StartupResultsCheck::StopAndWait()
{
    if (m_pending) {
        // Hands the job's completion to OnJobMessage at once.
        m_jobs.StopAndWait();
    }
}

void StartupResultsCheck::OnJobMessage(JobMessage message)
{
    if (message != JobMessage::WM_RESULTS_CHECK_DONE) {
        return;
    }
    m_pending = false;
    if (!m_updated) {
        return;
    }
    LogDownloadDetail(m_report.endedBy.detail);
    if (!m_report.added.empty()) {
        emit HistoryChanged();
        emit Reported(AddedText(m_report.added));
    }
    if (!m_report.saved) {
        emit Reported(FailureText(m_report.saved.error().message.bytes));
    } else if (!m_report.endedBy.message.bytes.empty()) {
        emit Reported(FailureText(m_report.endedBy.message.bytes));
    }
}

} // namespace kestrun
