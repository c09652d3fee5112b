// ContextHelp: opens the manual, at its contents from the menu, and with F1
// in any window of the program at that window's chapter.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kestrun {

class HelpWindow;
class Prompter;

class ContextHelp final : public QObject
{
    Q_OBJECT

public:
    // The file name of a window's chapter; empty for a window the manual
    // has none for, whose F1 opens the contents.
    using ChapterOf = std::function<QString(const QWidget& window)>;

    // Watches the keys of every window of the application while it lives.
    ContextHelp(QWidget& mainWindow, Prompter& prompter, ChapterOf chapterOf);
    ~ContextHelp() override;
    ContextHelp(const ContextHelp&) = delete;
    ContextHelp& operator=(const ContextHelp&) = delete;

    void ShowContents();
    void ShowChapterOf(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QString& chapter);
    HelpWindow* Window();

    QWidget& m_mainWindow;
    Prompter& m_prompter;
    ChapterOf m_chapterOf;
    QPointer<HelpWindow> m_window;
};

} // namespace kestrun
