#include "app/KestrunApp.h"

#include "app/MainFrame.h"

namespace kestrun {
namespace {

// The document named on the command line: the first argument that is not an
// option.
QString DocumentArgument(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            return argument;
        }
    }
    return {};
}

} // namespace

CKestrunApp::CKestrunApp(Prompter& prompter, const QString& settingsPath)
    : m_settings(settingsPath), m_recentFiles(settingsPath),
      m_documents(m_document, m_settings, m_recentFiles, prompter)
{
}

CKestrunApp::~CKestrunApp() = default;

bool CKestrunApp::InitInstance(const QStringList& arguments)
{
    m_frame = std::make_unique<CMainFrame>(m_documents, m_recentFiles);
    const QString document = DocumentArgument(arguments);
    if (document.isEmpty()) {
        return m_documents.NewDocument();
    }
    return m_documents.OpenDocumentFile(document);
}

} // namespace kestrun
