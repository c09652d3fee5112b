// HelpWindow: the manual inside the program, with its contents, a search
// over every chapter and the browser's way back and forward.
#pragma once

#include <QDir>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;
class QToolBar;

namespace kestrun {

// The widest a picture of the manual is shown, in pixels.
inline constexpr int kHelpPageWidth = 720;

class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(const QString& manualFolder, QWidget* parent);

    // Shows a chapter by its file name in the manual's folder.
    void ShowChapter(const QString& fileName);
    // The file name of the chapter shown.
    QString Chapter() const;

private:
    QToolBar* MakeToolBar();
    void FillContents();
    void ShowItem(const QListWidgetItem* item);
    void ListChaptersHolding(const QString& text);
    void SelectChapter(const QUrl& page);
    void Search();
    bool ChapterContains(const QString& fileName, const QString& text) const;

    QDir m_manual;
    QHash<QString, QString> m_chapterTexts; // by file name, as the contents list them
    QTextBrowser* m_browser;
    QListWidget* m_contents;
    QLineEdit* m_search;
    QLabel* m_noChapter; // says so when no chapter holds the text searched for
};

} // namespace kestrun
