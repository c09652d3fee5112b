// StartupResultsCheck: the look for new results when the program starts.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "database/ResultsUpdate.h"
#include "platform/JobRunner.h"
#include "platform/WindowThreadCalls.h"

namespace kestrun {

class HistoryStore;
class SettingsStore;

// When the player asked for it ("起動時に新しい結果を確認する"), one update of
// the history runs in the background after the main window shows, if the
// newest stored draw is older than the latest draw that has taken place.
// The status line shows the draw being fetched and how many remain, then
// what the update did; an unset address keeps it silent.
class StartupResultsCheck final : public QObject
{
    Q_OBJECT

public:
    StartupResultsCheck(SettingsStore& settings, HistoryStore& history);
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
    // `report` is empty when the history was current and no update ran.
    void OnChecked(const std::optional<UpdateReport>& report);

    SettingsStore& m_settings;
    HistoryStore& m_history;
    WindowThreadCalls m_windowThread;
    JobRunner m_jobs;
};

} // namespace kestrun
