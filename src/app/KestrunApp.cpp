#include "app/KestrunApp.h"

#include <QDir>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>

#include "app/WindowCommands.h"
#include "database/DataBaseLocation.h"
#include "platform/FileFilter.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/database/StartupResultsCheck.h"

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
    : m_prompter(prompter), m_settings(settingsPath), m_recentFiles(settingsPath),
      m_documents(m_document, m_settings, m_recentFiles, prompter)
{
}

CKestrunApp::~CKestrunApp() = default;

bool CKestrunApp::InitInstance(const QStringList& arguments)
{
    // The history is where the program finds it as it starts: in the start
    // directory, which the frame keeps, or the user's data folder.
    const std::filesystem::path start = LocalPath(QDir::currentPath());
    m_session = std::make_unique<PlayerSession>(DataBasePath(start, Game::Numbers4).string(),
                                                DataBasePath(start, Game::Numbers3).string());
    m_documents.SetCurrentGame(m_settings.ReadGame());
    m_session->SetGame(m_documents.CurrentGame());
    QObject::connect(&m_documents, &DocumentManager::gameChanged, &m_documents, [this](Game game) {
        m_settings.WriteGame(game);
        m_session->SetGame(game);
    });
    m_frame = std::make_unique<CMainFrame>(m_documents, m_recentFiles);
    AnalysisState& analysis = m_session->Analysis(Game::Numbers4);
    analysis.startDrawNumber = m_settings.ReadAnalysisStartDraw();
    analysis.workedStartDrawNumber = analysis.startDrawNumber;
    m_view = new CKestrunView(m_documents, *m_frame, m_settings, m_prompter, *m_session);
    m_frame->setCentralWidget(m_view);
    m_resultsCheck = std::make_unique<StartupResultsCheck>(
        m_settings,
        [session = m_session.get()](Game game) -> HistoryStore& { return session->History(game); });
    QObject::connect(m_resultsCheck.get(), &StartupResultsCheck::Reported, m_frame.get(),
                     [frame = m_frame.get()](const QString& text) { frame->statusBar()->showMessage(text); });
    QObject::connect(m_session.get(), &PlayerSession::HistoryChanged, m_frame.get(), [this] {
        m_frame->UpdateCommandStates();
        ShowWhetherHistoryIsMissing();
    });
    // The history is read after the first paint: the window need not wait for it.
    QTimer::singleShot(0, m_frame.get(), [this] { ShowWhetherHistoryIsMissing(); });
    BindWindowCommands(
        WindowContext{*m_frame, *m_view, m_settings, m_prompter, m_document, *m_session, m_documents});
    // The view sets itself up whenever the document is replaced, the first
    // new or opened document included.
    const QString document = DocumentArgument(arguments);
    if (document.isEmpty()) {
        return m_documents.NewDocument();
    }
    return m_documents.OpenDocumentFile(document);
}

// A first start has no history: the status bar says where to get one.
void CKestrunApp::ShowWhetherHistoryIsMissing()
{
    const auto history = m_session->History().Snapshot();
    m_frame->ShowHistoryMissing(history->LoadError().has_value() || history->Empty());
}

void CKestrunApp::CheckForNewResults()
{
    m_resultsCheck->Start();
}

} // namespace kestrun
