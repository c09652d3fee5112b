#include "ui/help/ContextHelp.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "ui/help/HelpWindow.h"
#include "ui/help/ManualFolder.h"

namespace kestrun {

namespace {

bool IsHelpKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier;
}

} // namespace

ContextHelp::ContextHelp(QWidget& mainWindow, Prompter& prompter, ChapterOf chapterOf)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_prompter(prompter), m_chapterOf(std::move(chapterOf))
{
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp()
{
    qApp->removeEventFilter(this);
}

void ContextHelp::ShowContents()
{
    Show(QString::fromLatin1(kManualContents));
}

void ContextHelp::ShowChapterOf(const QWidget& window)
{
    const QString chapter = m_chapterOf(window);
    Show(chapter.isEmpty() ? QString::fromLatin1(kManualContents) : chapter);
}

// F1 reaches the widget with the keyboard focus first: the window it lies
// in is the one the player asks about. The key is kept from any shortcut.
bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    // The receiver first: a job's end is posted to a plain object from its
    // worker thread, and its event is the window thread's only once that
    // object takes it.
    if (!watched->isWidgetType() || !IsHelpKey(*event)) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (qobject_cast<const HelpWindow*>(window) == nullptr) {
            ShowChapterOf(*window);
        }
    }
    event->accept();
    return true;
}

void ContextHelp::Show(const QString& chapter)
{
    HelpWindow* window = Window();
    if (window == nullptr) {
        m_prompter.Warn(
            &m_mainWindow,
            ToSjis(QStringLiteral("使い方のファイルが見つかりません。プログラムを入れ直してください。")));
        return;
    }
    window->ShowChapter(chapter);
    window->show();
    window->raise();
    window->activateWindow();
}

// A modal window blocks every window but its own: the help window belongs
// to the modal one while it runs, and goes with it.
HelpWindow* ContextHelp::Window()
{
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) {
        owner = &m_mainWindow;
    }
    if (m_window != nullptr) {
        if (m_window->parentWidget() != owner) {
            m_window->setParent(owner, Qt::Window);
        }
        return m_window;
    }
    const auto folder = FindManualFolder();
    if (!folder) {
        return nullptr;
    }
    m_window = new HelpWindow(*folder, owner);
    return m_window;
}

} // namespace kestrun
