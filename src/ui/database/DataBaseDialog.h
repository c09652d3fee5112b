// CNumbersDataBaseDlg: the database management dialog (id::DataBaseDialog).
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JobControl.h"
#include "database/DownloadError.h"
#include "database/DrawDetails.h"
#include "database/HistoryEdits.h"
#include "database/NumbersDataBase.h"
#include "database/ResultDownload.h"
#include "database/ResultsUpdate.h"
#include "platform/DataExchange.h"
#include "platform/JobDialog.h"
#include "platform/WindowThreadCalls.h"
#include "ui/database/DrawListModel.h"

class QPushButton;
class QTableView;

namespace kestrun {

class HistoryStore;
class PlayerSession;
class SettingsStore;

// The database management dialog (id::DataBaseDialog): lists the stored
// draws, adds a draw or changes one by hand, downloads the result of one
// draw, and brings the history up to date. Every change goes through the
// session's history store at once; the list follows every change of the
// history, whoever made it. Changes by hand can be taken back with
// "元に戻す" until the dialog closes. Closing stops a download or update
// under way and waits for it; what an update added stays. Its code is split
// over DataBaseDialog*.cpp: the list and the edits by hand here, the
// downloads in DataBaseDialogDownload.cpp.
class CNumbersDataBaseDlg final : public JobDialog
{
    Q_OBJECT

public:
    // Opens with the main view's draw number and winning number in the
    // edits. `bundledHistory` is the history that comes with the program,
    // offered while the history is empty; empty when there is none.
    CNumbersDataBaseDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings, PlayerSession& session,
                        std::string drawNumber, std::string winningNumber, std::string bundledHistory = {});
    ~CNumbersDataBaseDlg() override;
    CNumbersDataBaseDlg(const CNumbersDataBaseDlg&) = delete;
    CNumbersDataBaseDlg& operator=(const CNumbersDataBaseDlg&) = delete;

    // Set by every change the dialog made; the view reads it when the dialog
    // has closed.
    bool Changed() const { return m_changed; }

    // Every way of closing ("終了", Esc, the close box) ends here.
    void done(int result) override;

private:
    // The list and the edits by hand (DataBaseDialog.cpp).
    void ConnectControls();
    void MakeResizable();
    void ShowPath();
    void ShowStanding();
    void ShowHistory();
    void SuggestNextDraw();
    std::optional<std::size_t> SelectedIndex() const;
    void FillList();
    void OnImportBundled();
    void OnSelectionChanged();
    void OnAdd();
    void OnChange();
    void OnUndo();
    bool ConfirmedBeyondPublished(const std::string& drawNumber);
    // Writes the edit by hand; on success it becomes the step to undo.
    void WriteHandEdit(const std::function<std::expected<HandEdit, SjisMessage>(HistoryState&)>& edit);
    void ClearEdits();
    QPushButton& Button(int id) const;

    // The downloads (DataBaseDialogDownload.cpp).
    std::optional<DownloadOptions> OptionsFromSettings();
    void OnDownload();
    void OnAutoUpdate();
    void OnAutoUpdateButton();
    void OnDownloadDone(const std::string& drawNumber,
                        const std::expected<DrawResult, DownloadError>& downloaded);
    void OnUpdateProgress(const UpdateProgress& progress);
    void OnUpdateDone(const std::vector<UpdateReport>& reports);

    SettingsStore& m_settings;
    PlayerSession& m_session;
    HistoryStore& m_history; // the history of the game played
    const std::string m_bundledHistory;
    CNumbersDataBase m_database; // the list's copy of the history
    DrawDetailsStore m_details;
    DrawListModel m_model;
    QTableView* m_list = nullptr;
    std::string m_drawNumber;
    std::string m_winningNumber;
    DataExchange m_exchange;
    std::optional<HistoryEntry> m_selected;
    // What DL read last, stored with the draw when it is added as read.
    std::optional<HistoryEntry> m_downloaded;
    std::vector<HandEdit> m_undo;
    bool m_changed = false;
    bool m_autoUpdate = false; // the job under way is an automatic update
    // "中止" writes 0: the update ends before its next draw. Shared with the
    // job, which may outlive the dialog's members.
    std::shared_ptr<RunningFlag> m_updateGoingOn = std::make_shared<RunningFlag>(0);
    // The update's progress, on the window's thread; what is still queued
    // when the dialog goes is dropped with it.
    WindowThreadCalls m_windowThread;
};

} // namespace kestrun
