// CNumbersDataBaseDlg: the database management dialog (id::DataBaseDialog).
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "core/JobControl.h"
#include "database/AutomaticUpdate.h"
#include "database/DownloadError.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"
#include "database/ResultDownload.h"
#include "platform/DataExchange.h"
#include "platform/JobDialog.h"
#include "ui/database/DrawListModel.h"

class QPushButton;
class QTableView;

namespace kestrun {

class SettingsStore;

// What an automatic update hands back: the history with the draws it added
// (saved already) and its report.
struct UpdateOutcome {
    CNumbersDataBase database;
    AutomaticUpdateReport report;
};

// The database management dialog (id::DataBaseDialog): lists the stored draws, adds a draw
// or changes one by hand, downloads the winning number of one draw, and
// brings the history up to date by downloading draw after draw. Every
// change by hand is written to the file at once, an automatic update when
// it ends. Closing stops a download or update under way and waits for it;
// what an update added stays, and the list takes it. Its code is split over
// DataBaseDialog*.cpp: the list and the edits by hand here, the
// downloads in DataBaseDialogDownload.cpp.
class CNumbersDataBaseDlg final : public JobDialog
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

    // Every way of closing ("終了", Esc, the close box) ends here.
    void done(int result) override;

private:
    // The list and the edits by hand (DataBaseDialog.cpp).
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
    QPushButton& Button(int id) const;

    // The downloads (DataBaseDialogDownload.cpp).
    std::optional<DownloadOptions> OptionsFromSettings();
    void OnDownload();
    void OnAutoUpdate();
    void OnAutoUpdateButton();
    void OnDownloadDone(const std::string& drawNumber,
                        const std::expected<std::string, DownloadError>& downloaded);
    void OnUpdateDone(UpdateOutcome outcome);

    SettingsStore& m_settings;
    const std::string m_path;
    const std::string m_bundledHistory;
    CNumbersDataBase m_database;
    DrawDetailsStore m_details; // the standing's dates and the list's details
    DrawListModel m_model;
    QTableView* m_list = nullptr;
    std::string m_drawNumber;
    std::string m_winningNumber;
    DataExchange m_exchange;
    std::optional<std::size_t> m_selected;
    bool m_changed = false;
    bool m_autoUpdate = false; // the job under way is an automatic update
    // "中止" writes 0: the update ends before its next draw. Shared with the
    // job, which may outlive the dialog's members.
    std::shared_ptr<RunningFlag> m_updateGoingOn = std::make_shared<RunningFlag>(0);
};

} // namespace kestrun
