// StartupResultsCheck: the look for new results when the program starts.
#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <string>

#include "database/AutomaticUpdate.h"
#include "platform/JobRunner.h"

namespace kestrun {

class SettingsStore;

// When the player asked for it ("起動時に新しい結果を確認する"), one update of
// the history runs in the background after the main window shows, if the
// newest stored draw is older than the latest draw that has taken place. It
// says nothing unless it added draws; a failure goes to the status line, an
// unset address keeps it silent.
class StartupResultsCheck final : public QObject
{
    Q_OBJECT

public:
    StartupResultsCheck(SettingsStore& settings, std::string historyPath);
    ~StartupResultsCheck() override;
    StartupResultsCheck(const StartupResultsCheck&) = delete;
    StartupResultsCheck& operator=(const StartupResultsCheck&) = delete;

    // Starts the check when the setting is on and the source's address set.
    void Start();
    bool IsRunning() const { return m_jobs.IsPending(); }
    // Stops the update and waits for it, keeping the draws it added: a
    // window that writes the history must not read it meanwhile.
    void StopAndWait();

signals:
    // The text for the status line.
    void Reported(const QString& text);
    // Draws were added: what was computed from the history is stale.
    void HistoryChanged();

private:
    // `report` is empty when the history was current and no update ran.
    void OnChecked(const std::optional<AutomaticUpdateReport>& report);

    SettingsStore& m_settings;
    const std::string m_historyPath;
    JobRunner m_jobs;
};

} // namespace kestrun
