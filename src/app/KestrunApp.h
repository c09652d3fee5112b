#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "document/KestrunDoc.h"
#include "platform/DocumentManager.h"
#include "platform/RecentFileList.h"
#include "settings/SettingsStore.h"

namespace kestrun {

class CKestrunView;
class CMainFrame;
class PlayerSession;
class Prompter;
class StartupResultsCheck;

// CKestrunApp: the application object and the program's one composition
// root. It owns the settings store, the recent-file list, the single
// document and its manager, the session the windows share, and builds the main frame with the main view in
// it and the commands that open the other windows. The program, the window
// tests and the benchmarks all build the application through it.
class CKestrunApp
{
public:
    CKestrunApp(Prompter& prompter, const QString& settingsPath);
    ~CKestrunApp();
    CKestrunApp(const CKestrunApp&) = delete;
    CKestrunApp& operator=(const CKestrunApp&) = delete;

    // Builds the frame and its view, binds the window commands and carries
    // out the command line (the arguments after the program name): a new
    // empty document, or the named one. False when the named document cannot
    // be opened: start-up then ends.
    bool InitInstance(const QStringList& arguments);
    // Once the main window shows: the look for new results, when the player
    // asked for it.
    void CheckForNewResults();

    CMainFrame& MainFrame() { return *m_frame; }
    CKestrunView& View() { return *m_view; }
    DocumentManager& Documents() { return m_documents; }
    CKestrunDoc& Document() { return m_document; }
    SettingsStore& Settings() { return m_settings; }
    StartupResultsCheck& ResultsCheck() { return *m_resultsCheck; }
    PlayerSession& Session() { return *m_session; }

private:
    void ShowWhetherHistoryIsMissing();

    Prompter& m_prompter;
    SettingsStore m_settings;
    RecentFileList m_recentFiles;
    CKestrunDoc m_document;
    DocumentManager m_documents;
    // Before the frame: the windows over the view work on it until they go.
    std::unique_ptr<PlayerSession> m_session;
    std::unique_ptr<CMainFrame> m_frame;
    CKestrunView* m_view = nullptr; // owned by the frame
    // After the frame: it goes first, ending its job while the frame it
    // reports to is still there.
    std::unique_ptr<StartupResultsCheck> m_resultsCheck;
};

} // namespace kestrun
