// CNumbersDataBaseDlg: the database management dialog (152).
#pragma once

#include <QDialog>

#include <expected>
#include <optional>
#include <string>

#include "core/JobControl.h"
#include "database/AutomaticUpdate.h"
#include "database/DownloadError.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"
#include "database/ResultDownload.h"
#include "platform/DataExchange.h"
#include "platform/JobMessage.h"
#include "platform/JobRunner.h"
#include "ui/database/DrawListModel.h"

class QPushButton;
class QTableView;

namespace kestrun {

class Prompter;
class SettingsStore;

// The database management dialog (152): lists the stored draws, adds a draw
// or changes one by hand, downloads the winning number of one draw, and
// brings the history up to date by downloading draw after draw. Every
// change by hand is written to the file at once, an automatic update when
// it ends. Its code is split over NumbersDataBaseDlg*.cpp: the list and the
// edits by hand here, the downloads in NumbersDataBaseDlgDownload.cpp.
class CNumbersDataBaseDlg final : public QDialog
{
    Q_OBJECT

public:
    // Loads the database from `path` (a missing or empty file is an empty
    // history) and opens with the main view's draw number and winning
    // number in the edits.
    // `bundledHistory` is the history that comes with the program, offered
    // while the history is empty; empty when there is none.
    CNumbersDataBaseDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings, std::string path,
                        std::string drawNumber, std::string winningNumber, std::string bundledHistory = {});
    ~CNumbersDataBaseDlg() override;
    CNumbersDataBaseDlg(const CNumbersDataBaseDlg&) = delete;
    CNumbersDataBaseDlg& operator=(const CNumbersDataBaseDlg&) = delete;

    // Set by every add, change and automatic insertion; the view reads it
    // when the dialog has closed.
    bool Changed() const { return m_changed; }
    // True from the start of a download or an update until its end is handled.
    bool IsDownloading() const { return m_jobPending; }

    // Every way of closing ("終了", Esc, the close box) ends here: a download
    // under way is stopped and waited for first, and what an automatic
    // update added is saved before the window goes.
    void done(int result) override;

private:
    // The list and the edits by hand (NumbersDataBaseDlg.cpp).
    void ConnectControls();
    void ShowPath();
    void ShowStanding();
    void LoadDetails();
    void LoadFromFile();
    void LoadAtOpening();
    void FillList();
    void OnImportBundled();
    void OnSelectionChanged();
    void OnAdd();
    void OnChange();
    void ClearEditsAndSave();
    void Warn(const std::string& sjisText);
    void Inform(const std::string& sjisText);
    QPushButton& Button(int id) const;

    // The downloads (NumbersDataBaseDlgDownload.cpp).
    std::optional<DownloadOptions> OptionsFromSettings();
    void SetEditButtonsEnabled(bool enabled);
    void OnDownload();
    void OnAutoUpdate();
    void OnAutoUpdateButton();
    void OnJobMessage(JobMessage message);
    void OnDownloadDone();
    void OnUpdateDone();

    Prompter& m_prompter;
    SettingsStore& m_settings;
    const std::string m_path;
    const std::string m_bundledHistory;
    CNumbersDataBase m_database;
    DrawDetailsStore m_details; // the standing's dates
    DrawListModel m_model;
    QTableView* m_list = nullptr;
    std::string m_drawNumber;
    std::string m_winningNumber;
    DataExchange m_exchange;
    std::optional<std::size_t> m_selected;
    bool m_changed = false;
    bool m_autoUpdate = false; // the job under way is an automatic update
    bool m_jobPending = false; // from a job's start until its completion is handled
    bool m_closing = false;    // a job stopped by closing ends without a word
    // Written by the jobs, read when their completion is handled.
    std::string m_jobDrawNumber;
    std::expected<std::string, DownloadError> m_downloaded;
    CNumbersDataBase m_updating; // the update's own copy: the list reads m_database meanwhile
    AutomaticUpdateReport m_updateReport;
    RunningFlag m_updateGoingOn{0}; // "中止" writes 0: the update ends before its next draw
    // Last: destroyed first, so a running job stops before the data it writes.
    JobRunner m_jobs;
};

} // namespace kestrun
