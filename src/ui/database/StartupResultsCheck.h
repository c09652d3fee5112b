// StartupResultsCheck: the look for new results when the program starts.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "database/ResultsUpdate.h"
#include "platform/JobRunner.h"
#include "platform/WindowThreadCalls.h"

namespace kestrun {

class HistoryStore;
class SettingsStore;

// When the player asked for it ("起動時に新しい結果を確認する"), one update of
// the histories runs in the background after the main window shows: of each
// game the source carries whose newest stored draw is older than the latest
// draw that has taken place.
// The status line shows the draw being fetched and how many remain, then
// what the update did; an unset address keeps it silent.
class StartupResultsCheck final : public QObject
{
    Q_OBJECT

public:
    // `history` gives each game's store.
    using Histories = std::function<HistoryStore&(Game)>;
    StartupResultsCheck(SettingsStore& settings, Histories history);
    ~StartupResultsCheck() override;
    StartupResultsCheck(const StartupResultsCheck&) = delete;
    StartupResultsCheck& operator=(const StartupResultsCheck&) = delete;

    // Starts the check when the setting is on and the source's address set.
    void Start();
    bool IsRunning() const { return m_jobs.IsPending(); }
    // Stops the update and waits for it, keeping the draws it added.
    void StopAndWait();

signals:
    // The text for the status line.
    void Reported(const QString& text);

private:
    // The stores of the games due for an update.
    std::vector<HistoryStore*> DueHistories(ResultSourceKind source) const;
    // `reports` is empty when every history was current and no update ran.
    void OnChecked(const std::vector<UpdateReport>& reports);

    SettingsStore& m_settings;
    Histories m_history;
    WindowThreadCalls m_windowThread;
    JobRunner m_jobs;
};

} // namespace kestrun
