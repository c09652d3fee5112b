// HistoryImportDialog: importing a history file or address (id::HistoryImportDialog).
#pragma once

#include <expected>
#include <string>

#include "core/Error.h"
#include "database/HistoryImport.h"
#include "platform/JobDialog.h"

class QLineEdit;

namespace kestrun {

class HistoryStore;
class SettingsStore;

// What an import job hands back: its report, or why it failed with the
// transfer library's words of a failed fetch.
struct ImportOutcome {
    std::expected<ImportReport, SjisMessage> report;
    std::string detail;
};

// The history import (id::HistoryImportDialog): takes a history file, or the address that
// serves one, into the history as a job, and shows what
// it did: the counts, the conflicts and the unreadable rows, in a text the
// user can scroll and copy. The last address is remembered in the settings.
// Closing while an import runs stops a transfer under way and waits for the
// job, keeping what it saved.
class HistoryImportDialog final : public JobDialog
{
    Q_OBJECT

public:
    HistoryImportDialog(QWidget* parent, Prompter& prompter, SettingsStore& settings, HistoryStore& history);
    ~HistoryImportDialog() override;
    HistoryImportDialog(const HistoryImportDialog&) = delete;
    HistoryImportDialog& operator=(const HistoryImportDialog&) = delete;

    // Puts the file or address into the source field and starts its import.
    void ImportFrom(const std::string& source);

    // True once an import added draws: the history changed.
    bool Changed() const { return m_changed; }

private:
    void OnBrowse();
    void OnImport();
    void OnImported(ImportOutcome outcome);
    void ShowSummary(const std::string& sjisText);
    QLineEdit& SourceEdit() const;

    SettingsStore& m_settings;
    HistoryStore& m_history;
    bool m_changed = false;
};

} // namespace kestrun
