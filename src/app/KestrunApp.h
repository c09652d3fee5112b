#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "app/DocumentManager.h"
#include "app/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "document/KestrunDoc.h"

namespace kestrun {

class CMainFrame;
class Prompter;

// The application object: the settings store, the recent-file list, the
// single document, its manager and the main frame, set up in the start-up
// order of the program.
class CKestrunApp
{
public:
    CKestrunApp(Prompter& prompter, const QString& settingsPath);
    ~CKestrunApp();
    CKestrunApp(const CKestrunApp&) = delete;
    CKestrunApp& operator=(const CKestrunApp&) = delete;

    // Creates the frame and carries out the command line (the arguments
    // after the program name): a new empty document, or the named one. False
    // when the named document cannot be opened: start-up then ends.
    bool InitInstance(const QStringList& arguments);

    CMainFrame& MainFrame() { return *m_frame; }
    DocumentManager& Documents() { return m_documents; }
    CKestrunDoc& Document() { return m_document; }
    SettingsStore& Settings() { return m_settings; }

private:
    SettingsStore m_settings;
    RecentFileList m_recentFiles;
    CKestrunDoc m_document;
    DocumentManager m_documents;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace kestrun
