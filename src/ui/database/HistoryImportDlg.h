// CHistoryImportDlg: importing a history file or address (202).
#pragma once

#include <QDialog>

class QLineEdit;

#include <expected>
#include <string>

#include "core/Error.h"
#include "database/HistoryImport.h"
#include "platform/JobMessage.h"
#include "platform/JobRunner.h"

namespace kestrun {

class Prompter;
class SettingsStore;

// The history import (202): takes a history file, or the address that
// serves one, into the database at `databasePath` as a job, and shows what
// it did: the counts, the conflicts and the unreadable rows, in a text the
// user can scroll and copy. The last address is remembered in the settings.
class CHistoryImportDlg final : public QDialog
{
    Q_OBJECT

public:
    CHistoryImportDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings, std::string databasePath);
    ~CHistoryImportDlg() override;
    CHistoryImportDlg(const CHistoryImportDlg&) = delete;
    CHistoryImportDlg& operator=(const CHistoryImportDlg&) = delete;

    // Puts the file or address into the source field and starts its import.
    void ImportFrom(const std::string& source);

    // True once an import added draws: the history changed.
    bool Changed() const { return m_changed; }
    // True from the start of an import until its end is handled.
    bool IsImporting() const { return m_importing; }

    // Closing while an import runs stops a transfer under way and waits for
    // the job, keeping what it saved.
    void done(int result) override;

private:
    void OnBrowse();
    void OnImport();
    void OnJobMessage(JobMessage message);
    void SetButtonsEnabled(bool enabled);
    void ShowSummary(const std::string& sjisText);
    QLineEdit& SourceEdit() const;

    Prompter& m_prompter;
    SettingsStore& m_settings;
    const std::string m_databasePath;
    bool m_changed = false;
    bool m_importing = false;
    // Written by the job, read when its completion is handled.
    std::expected<ImportReport, SjisMessage> m_outcome;
    std::string m_detail; // the transfer library's words of a failed fetch
    // Last: destroyed first, so a running job stops before the data it writes.
    JobRunner m_jobs;
};

} // namespace kestrun
