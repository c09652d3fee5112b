// CMainFrame: the main frame with its menu, toolbar and status bar.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>

#include "core/Game.h"

class QActionGroup;
class QLabel;
class QMenu;

namespace kestrun {

class DocumentManager;
class RecentFileList;
struct MenuEntry;

// The main frame: 800 × 600 at most, fixed size, without a maximise box;
// menu and toolbar id::MainFrame, the current game in the ゲーム menu, the
// toolbar and the title, and the status bar with the message pane and the CAP, NUM and
// SCRL indicators. Every command is one action shared by menu and toolbar; a
// command without a handler stays disabled, so the windows of later
// features enable theirs by binding them.
class CMainFrame final : public QMainWindow
{
    Q_OBJECT

public:
    // The game whose form the window shows.
    Game ShownGame() const;
    CMainFrame(DocumentManager& documents, RecentFileList& recentFiles);

    // The command's action; nullptr for an unknown identifier.
    QAction* Action(int commandId) const;
    // Binds a command: it runs `handler` and is enabled whenever `isEnabled`
    // says so (always, without one).
    void BindCommand(int commandId, std::function<void()> handler, std::function<bool()> isEnabled = {});
    // Binds a command that is enabled whenever `whyDisabled` gives no reason;
    // while it gives one, the command's status tip and tooltip say it, so a
    // player learns what to do first.
    void BindExplainedCommand(int commandId, std::function<void()> handler,
                              std::function<QString()> whyDisabled);
    // Applies every command's enabling rule, as the platform does when idle
    // and before a menu opens.
    void UpdateCommandStates();
    // The view's jobs write the document on a worker thread. While one runs,
    // nothing reads or replaces the document: New, Open, the recent files, a
    // drop, Save and Save As are disabled, and closing first stops the job and
    // waits for it, keeping what it made.
    void SetDocumentJobs(std::function<bool()> isRunning, std::function<void()> stopAndWait);

    // The frame's least size fits its view at the template's size, larger
    // where a larger desktop font grew the form; the player may enlarge it.
    void FitToView();

    // The process's current directory when the frame was created.
    const QString& StartDirectory() const { return m_startDirectory; }
    // The status bar's message pane while no prompt is shown ("レディ").
    const QLabel& IdlePane() const { return *m_idlePane; }
    // What the idle pane says: "レディ", or how to get a history while there
    // is none.
    void ShowHistoryMissing(bool missing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Command {
        std::function<void()> handler;
        std::function<bool()> isEnabled;
        std::function<QString()> whyDisabled;
    };

    static void ShowReason(QAction& action, int commandId, const QString& reason);

    void CreateMenus();
    void AddMenuEntries(QMenu& menu, const MenuEntry& popup);
    QAction* MakeAction(int commandId, const QString& text);
    void CreateToolBar();
    void CreateStatusBar();
    void BindFileCommands();
    void UpdateRecentFileMenu();
    void UpdateTitle();
    void ShowGame();
    void BindGameCommands();
    bool DocumentIdle() const;

    DocumentManager& m_documents;
    RecentFileList& m_recentFiles;
    std::map<int, QAction*> m_actions;
    std::map<int, Command> m_commands;
    QAction* m_noRecentFiles = nullptr;
    QLabel* m_idlePane = nullptr;
    QLabel* m_gameLabel = nullptr; // the toolbar's name of the current game
    QTimer m_idleTimer;
    QString m_startDirectory;
    std::function<bool()> m_documentJobRunning;
    std::function<void()> m_stopDocumentJob;
};

} // namespace kestrun
