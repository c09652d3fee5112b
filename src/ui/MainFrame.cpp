/*
 * Builds the main window from resource tables and keeps its commands in step with the document.
 * Menu entries become actions stored by command id, and the toolbar and shortcuts look those
 * actions up, so the menus must be built first. Handlers are bound separately under the same ids,
 * and the action's click finds them there. A document state change refreshes the game, title,
 * recent files and command states; the timer and an opening menu refresh the states alone. A
 * running document job blocks replacing or saving the document, and closing stops it first.
 */
#include "ui/MainFrame.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <utility>

#include "core/Game.h"
#include "database/NoHistory.h"
#include "document/KestrunDoc.h"
#include "platform/DocumentManager.h"
#include "platform/Pictures.h"
#include "platform/RecentFileList.h"
#include "platform/SjisText.h"
#include "resources/CommandStrings.h"
#include "resources/MainFrameResources.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "ui/GameTitle.h"

namespace kestrun {
namespace {

constexpr QSize kButtonSize(16, 15);
// How often the command states follow the document when nothing else
// updates them, as the platform does on idle.
constexpr int kIdleUpdateInterval = 200;

// The local file a drag or drop carries, when it is a document.
QString DroppedDocument(const QMimeData& data)
{
    // Only the first URL counts, so of two dropped files the second is ignored. An empty result
    // tells both drag handlers that there is nothing to open.
    if (!data.hasUrls() || data.urls().isEmpty() || !data.urls().front().isLocalFile()) {
        return {};
    }
    const QString path = data.urls().front().toLocalFile();
    return path.endsWith(QString::fromUtf8(text::kDefaultExtension), Qt::CaseInsensitive) ? path : QString();
}

// A command's name as a toolbar button says it: its menu text without the
// mnemonic ("新規作成(&N)" is "新規作成"), the shortcut or the dots.
QString ButtonName(QString text)
{
    // The shortcut after the tab must go first, because the pattern finds dots only at the end:
    // "開く(&O)...\tCtrl+O" becomes "開く(&O)..." and then "開く".
    text = text.section(QLatin1Char('\t'), 0, 0);
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|(\\.\\.\\.|…)$"));
    return text.remove(mnemonic).trimmed();
}

int GameCommand(Game game)
{
    return game == Game::Numbers3 ? id::GameNumbers3 : id::GameNumbers4;
}

} // namespace

Game CMainFrame::ShownGame() const
{
    return m_documents.CurrentGame();
}

CMainFrame::CMainFrame(DocumentManager& documents, RecentFileList& recentFiles)
    : m_documents(documents), m_recentFiles(recentFiles), m_startDirectory(QDir::currentPath())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    setCentralWidget(new QWidget(this));

    // The order matters: the toolbar takes its actions from the map that CreateMenus fills, and
    // ShowGame below needs both the game actions and the toolbar's label.
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    BindFileCommands();
    BindGameCommands();
    m_documents.SetWindow(this);
    connect(&m_documents, &DocumentManager::documentStateChanged, this, [this] {
        ShowGame();
        UpdateTitle();
        UpdateRecentFileMenu();
        UpdateCommandStates();
    });

    m_idleTimer.setInterval(kIdleUpdateInterval);
    connect(&m_idleTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    m_idleTimer.start();

    // The connection above serves only later changes, so the first state is shown here.
    ShowGame();
    UpdateTitle();
    UpdateRecentFileMenu();
    UpdateCommandStates();
}

QAction* CMainFrame::Action(int commandId) const
{
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::BindCommand(int commandId, std::function<void()> handler, std::function<bool()> isEnabled)
{
    // Binding an id again replaces its earlier handler and rule. The update applies the new rule
    // at once instead of at the next timer tick.
    m_commands[commandId] = Command{std::move(handler), std::move(isEnabled), {}};
    UpdateCommandStates();
}

void CMainFrame::BindExplainedCommand(int commandId, std::function<void()> handler,
                                      std::function<QString()> whyDisabled)
{
    m_commands[commandId] = Command{std::move(handler), {}, std::move(whyDisabled)};
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates()
{
    // The title's "[*]" marks a plan with unsaved changes.
    setWindowModified(m_documents.Document().IsModified());
    // The loop runs over actions, so a binding whose id has no action changes nothing here.
    for (const auto& [commandId, action] : m_actions) {
        const auto command = m_commands.find(commandId);
        if (command == m_commands.end()) {
            action->setEnabled(false);
            continue;
        }
        const Command& bound = command->second;
        const QString reason = bound.whyDisabled ? bound.whyDisabled() : QString();
        // A missing rule counts as consent, and so does an empty reason: a command bound with a
        // handler alone is always enabled.
        action->setEnabled(reason.isEmpty() && (!bound.isEnabled || bound.isEnabled()));
        // Commands bound without a reason keep the texts that MakeAction gave them.
        if (bound.whyDisabled) {
            ShowReason(*action, commandId, reason);
        }
    }
}

// The reason while there is one, else the command's own prompt and tooltip.
void CMainFrame::ShowReason(QAction& action, int commandId, const QString& reason)
{
    if (!reason.isEmpty()) {
        action.setStatusTip(reason);
        action.setToolTip(reason);
    } else if (const auto strings = FindCommandString(commandId)) {
        action.setStatusTip(QString::fromUtf8(strings->prompt));
        action.setToolTip(QString::fromUtf8(strings->tooltip));
    }
}

// A window the player may have sized keeps its size; a hidden one, never
// shown yet, opens at the least, and one at its least follows the least in
// that direction: the ナンバーズ4 form after the taller ナンバーズ3 one.
void CMainFrame::FitToView()
{
    // Read before setMinimumSize overwrites it: the old minimum is what tells whether the window
    // still sits at its least size.
    const QSize before = minimumSize();
    // Applies pending layout changes, so that the minimum read next belongs to the form as it is
    // now.
    layout()->activate();
    const QSize least = layout()->totalMinimumSize();
    setMinimumSize(least);
    if (!isVisible()) {
        resize(least);
        return;
    }
    const QSize now = size();
    // Width and height are judged apart. If the minimum goes from 800 × 600 to 800 × 500, a window
    // of 900 × 600 becomes 900 × 500: the enlarged width stays and the height follows. Where the
    // minimum grew, setMinimumSize has already enlarged the window to it.
    resize(now.width() == before.width() ? least.width() : std::max(now.width(), least.width()),
           now.height() == before.height() ? least.height() : std::max(now.height(), least.height()));
}

// Both functions belong together: closeEvent calls stopAndWait whenever isRunning returns true,
// and calling an empty std::function throws.
void CMainFrame::SetDocumentJobs(std::function<bool()> isRunning, std::function<void()> stopAndWait)
{
    m_documentJobRunning = std::move(isRunning);
    m_stopDocumentJob = std::move(stopAndWait);
    UpdateCommandStates();
}

// Until SetDocumentJobs supplies a test the document counts as idle, so the file commands bound in
// the constructor work without one.
bool CMainFrame::DocumentIdle() const
{
    return !m_documentJobRunning || !m_documentJobRunning();
}

// The style does not highlight a greyed menu item, so it shows no prompt of
// its own; the pointer over one shows why it is greyed all the same.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu != nullptr && event->type() == QEvent::MouseMove) {
        const QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (action != nullptr && !action->isEnabled() && !action->statusTip().isEmpty()) {
            statusBar()->showMessage(action->statusTip());
        }
    }
    // The event is passed on in each case, so the menu still handles the mouse movement itself.
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The job has to end before SaveModified looks at the document. It stays stopped even if the
    // player then cancels and the window remains open.
    if (!DocumentIdle()) {
        m_stopDocumentJob();
    }
    if (m_documents.SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (DocumentIdle() && !DroppedDocument(*event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QString path = DroppedDocument(*event->mimeData());
    // Job state is tested again because a job may have started after the drag entered the window.
    if (path.isEmpty() || !DocumentIdle()) {
        return;
    }
    event->acceptProposedAction();
    activateWindow();
    m_documents.OpenDocumentFile(path);
}

void CMainFrame::CreateMenus()
{
    for (const MenuEntry& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        AddMenuEntries(*menu, popup);
    }
    for (const Accelerator& accelerator : MainAccelerators()) {
        // An accelerator must name a command that some menu contains, since Action returns nullptr
        // for others. Its key is used directly as a Qt key code; for letters and digits these
        // equal ASCII, as 'S' and Qt::Key_S are both 0x53.
        Action(accelerator.commandId)
            ->setShortcut(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(accelerator.ctrlKey)));
    }
}

void CMainFrame::AddMenuEntries(QMenu& menu, const MenuEntry& popup)
{
    // Without this an opening menu could show states as old as the last timer tick.
    connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    menu.installEventFilter(this);
    QActionGroup* choices = nullptr;
    for (const MenuEntry& entry : popup.children) {
        switch (entry.kind) {
        case MenuEntryKind::Command:
            menu.addAction(MakeAction(entry.commandId, QString::fromUtf8(entry.text)));
            break;
        case MenuEntryKind::Choice: {
            // The first choice creates the group and later ones in the same menu join it, even
            // across a separator. The group is exclusive by default, so ticking one choice unticks
            // the others.
            choices = choices != nullptr ? choices : new QActionGroup(&menu);
            QAction* choice = MakeAction(entry.commandId, QString::fromUtf8(entry.text));
            choice->setCheckable(true);
            choices->addAction(choice);
            menu.addAction(choice);
            break;
        }
        case MenuEntryKind::Separator:
            menu.addSeparator();
            break;
        case MenuEntryKind::Popup:
            // The recursive call starts with no group, so choices in a submenu are exclusive only
            // among themselves.
            AddMenuEntries(*menu.addMenu(QString::fromUtf8(entry.text)), entry);
            break;
        case MenuEntryKind::RecentFiles:
            // This placeholder stays out of m_actions, so no command rule touches it;
            // UpdateRecentFileMenu only shows or hides it.
            m_noRecentFiles = menu.addAction(QString::fromUtf8(entry.text));
            m_noRecentFiles->setEnabled(false);
            // All slots are made once, without text, and UpdateRecentFileMenu fills or hides them.
            // Their ids run from FirstRecentFile to FirstRecentFile + kSize - 1 and must not serve
            // other commands.
            for (int i = 0; i < RecentFileList::kSize; ++i) {
                menu.addAction(MakeAction(id::FirstRecentFile + i, QString()));
            }
            break;
        }
    }
}

QAction* CMainFrame::MakeAction(int commandId, const QString& text)
{
    auto* action = new QAction(text, this);
    if (const auto strings = FindCommandString(commandId)) {
        action->setStatusTip(QString::fromUtf8(strings->prompt));
        action->setToolTip(QString::fromUtf8(strings->tooltip));
    }
    // The handler is looked up at the click rather than captured, so a command can be bound or
    // replaced long after its action was made.
    connect(action, &QAction::triggered, this, [this, commandId] {
        const auto command = m_commands.find(commandId);
        if (command != m_commands.end()) {
            command->second.handler();
        }
    });
    // An id should occur once in the menus: a second action would take the first one's place here,
    // and the first would no longer follow the command states.
    m_actions[commandId] = action;
    return action;
}

void CMainFrame::CreateToolBar()
{
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolbar%1").arg(id::MainFrame));
    toolBar->setIconSize(kButtonSize);
    toolBar->setMovable(true);
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const int commandId : MainToolbar()) {
        if (commandId == kToolbarSeparator) {
            toolBar->addSeparator();
            continue;
        }
        // Each toolbar id must also be a menu command, because the action is shared and not
        // created here.
        QAction* action = Action(commandId);
        action->setIcon(ToolbarIcon(commandId));
        // What the button shows when it shows a text, and what a screen
        // reader says for it.
        action->setIconText(ButtonName(action->text()));
        toolBar->addAction(action);
    }
    toolBar->addSeparator();
    m_gameLabel = new QLabel(toolBar);
    m_gameLabel->setAccessibleName(QStringLiteral("ゲーム"));
    m_gameLabel->setContentsMargins(4, 0, 4, 0);
    toolBar->addWidget(m_gameLabel);
    addToolBar(Qt::TopToolBarArea, toolBar);
}

void CMainFrame::ShowHistoryMissing(bool missing)
{
    // The text is made for the game shown at the time of the call; ShowGame does not renew it.
    m_idlePane->setText(missing ? QString::fromStdString(NoHistoryText(ShownGame()))
                                : QString::fromUtf8(text::kIdlePrompt));
}

void CMainFrame::CreateStatusBar()
{
    // The idle text is a normal status-bar widget: a prompt shown for a
    // highlighted command hides it, and it returns when the prompt goes.
    m_idlePane = new QLabel(QString::fromUtf8(text::kIdlePrompt), this);
    // The stretch factor gives this pane the width that the indicators leave.
    statusBar()->addWidget(m_idlePane, 1);
    for (const char* indicator : text::kIndicators) {
        auto* pane = new QLabel(QString::fromUtf8(indicator), this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->sizeHint().width() + 8);
        // The lock keys' states are not available through the toolkit, so
        // the indicators show their names greyed.
        pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
    }
}

void CMainFrame::BindFileCommands()
{
    const auto idle = [this] { return DocumentIdle(); };
    BindCommand(
        id::FileNew, [this] { m_documents.NewDocument(); }, idle);
    BindCommand(
        id::FileOpen, [this] { m_documents.OpenWithDialog(); }, idle);
    BindCommand(
        id::FileSave, [this] { m_documents.Save(); },
        [this] { return m_documents.Document().IsModified() && DocumentIdle(); });
    BindCommand(
        id::FileSaveAs, [this] { m_documents.SaveAs(); }, idle);
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        // The handler passes the slot number and not a path, so it need not be bound again when
        // the list changes.
        BindCommand(
            id::FirstRecentFile + i, [this, i] { m_documents.OpenRecentFile(i); }, idle);
    }
    // Leaving by the menu goes through closeEvent like the window's close button. It needs no idle
    // rule, since closing deals with a running job itself.
    BindCommand(id::AppExit, [this] { close(); });
}

// A cancelled switch leaves the plan's game ticked.
void CMainFrame::BindGameCommands()
{
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        BindCommand(
            GameCommand(game),
            [this, game] {
                m_documents.SwitchGame(game);
                // Qt ticks the clicked choice before this handler runs, so the tick must be set
                // again from the document's game in case the switch did not happen.
                ShowGame();
            },
            [this] { return DocumentIdle(); });
    }
}

void CMainFrame::ShowGame()
{
    const Game game = m_documents.CurrentGame();
    // The group unticks the other game. setChecked does not emit triggered, so this does not start
    // another switch.
    Action(GameCommand(game))->setChecked(true);
    m_gameLabel->setText(FromUtf8(GameName(game)));
}

void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList& files = m_recentFiles.Files();
    m_noRecentFiles->setVisible(files.isEmpty());
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        QAction* action = Action(id::FirstRecentFile + i);
        const bool used = i < files.size();
        action->setVisible(used);
        if (used) {
            // A path's own ampersands are doubled, or the menu would take them as mnemonics: the
            // third file "C:\A&B" reads "&3 C:\A&&B". The path is inserted last, so a "%1" inside
            // it is left alone.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                QDir::toNativeSeparators(files[i]).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        }
    }
}

void CMainFrame::UpdateTitle()
{
    // The parts join as the document's title, "[*] - ", the application title and the game's
    // suffix, which is empty for Numbers4. Qt replaces "[*]" with its mark for a modified window,
    // or with nothing.
    setWindowTitle(m_documents.Title() + QStringLiteral("[*] - ") + QString::fromUtf8(text::kAppTitle) +
                   GameInTitle(m_documents.CurrentGame()));
    setWindowModified(m_documents.Document().IsModified());
}

} // namespace kestrun
