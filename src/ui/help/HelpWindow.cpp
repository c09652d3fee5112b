/*
 * Shows the manual's Markdown chapters in a browser beside a list of chapters and a search edit.
 * FillContents builds the list from the links of the contents page and reads each listed chapter
 * into m_chapterTexts, on which the searching relies. Pages asked for by the list, the toolbar or
 * the search go through ShowChapter, and the browser's sourceChanged then leads to SelectChapter,
 * so the list also follows links and the way back and forward. Typing narrows the list, while
 * Enter moves through the places found.
 */
#include "ui/help/HelpWindow.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/help/ManualFolder.h"

namespace kestrun {

namespace {

// The list items keep their chapter's file name under this role. It is the key into m_chapterTexts
// and what ShowChapter takes, while the item's text is only the title.
constexpr int kFileRole = Qt::UserRole;

// Shows a window's picture no wider than the page, so that the picture of a
// large window needs no scrolling to the side.
class ManualBrowser final : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    // Scales pictures as they are loaded, keeping their proportions: one of 1440 by 900 becomes
    // 720 by 450. Data that gives no picture has width 0 and is handed on unchanged, like one that
    // already fits.
    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource) {
            return resource;
        }
        const QImage picture = QImage::fromData(resource.toByteArray());
        if (picture.width() <= kHelpPageWidth) {
            return resource;
        }
        return picture.scaledToWidth(kHelpPageWidth, Qt::SmoothTransformation);
    }
};

// A file that cannot be opened reads as empty. A missing chapter thus stays in the list but
// matches no search, and a missing contents page leaves only the "目次" entry.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

HelpWindow::HelpWindow(const QString& manualFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_manual(manualFolder), m_browser(new ManualBrowser(this)),
      m_contents(new QListWidget(this)), m_search(new QLineEdit(this)), m_noChapter(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Kestrun の使い方"));
    m_browser->setOpenExternalLinks(true);
    // Lets relative names in the pages, such as those of pictures, be found in the manual's
    // folder.
    m_browser->setSearchPaths({m_manual.path()});
    // The browser tells the new page before source() gives it.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::SelectChapter);
    // Activation covers the keyboard. A single mouse click does not activate an item on every
    // platform, so it is connected as well.
    connect(m_contents, &QListWidget::itemActivated, this, &HelpWindow::ShowItem);
    connect(m_contents, &QListWidget::itemClicked, this, &HelpWindow::ShowItem);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::Search);
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::ListChaptersHolding);

    m_noChapter->setWordWrap(true);
    m_noChapter->setVisible(false);
    auto* contentsColumn = new QWidget(this);
    auto* column = new QVBoxLayout(contentsColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_noChapter);
    column->addWidget(m_contents, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(contentsColumn);
    splitter->addWidget(m_browser);
    // When the window grows, the browser takes the extra width and the contents column keeps its
    // own.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeToolBar());
    layout->addWidget(splitter);
    FillContents();
    resize(980, 720);
    // The two widths add up to the 980 pixels the window was just given.
    splitter->setSizes({220, 760});
}

QToolBar* HelpWindow::MakeToolBar()
{
    auto* tools = new QToolBar(this);
    QAction* back = tools->addAction(QStringLiteral("戻る"), m_browser, &QTextBrowser::backward);
    QAction* forward = tools->addAction(QStringLiteral("進む"), m_browser, &QTextBrowser::forward);
    tools->addAction(QStringLiteral("目次"), this,
                     [this] { ShowChapter(QString::fromLatin1(kManualContents)); });
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // There is no page to go back or forward to yet. From here on the browser's two signals switch
    // the actions.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    m_search->setPlaceholderText(QStringLiteral("検索（Enterで次へ）"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(QStringLiteral("検索"));
    tools->addWidget(m_search);
    return tools;
}

// The type is given outright, so the page is read as Markdown. Loading emits sourceChanged, which
// moves the selection in the list, so callers need not do so.
void HelpWindow::ShowChapter(const QString& fileName)
{
    m_browser->setSource(QUrl::fromLocalFile(m_manual.filePath(fileName)), QTextDocument::MarkdownResource);
}

// The path is made relative to the manual's folder so that it matches the file names in the list
// and the keys of m_chapterTexts.
QString HelpWindow::Chapter() const
{
    return m_manual.relativeFilePath(m_browser->source().toLocalFile());
}

// The chapters as the contents page links them, in its order.
void HelpWindow::FillContents()
{
    // Captures the title and the file name: "[A](a.md)" gives "A" and "a.md". A link with an
    // anchor, such as "[A](a.md#b)", does not match, so places within a chapter do not become
    // entries.
    static const QRegularExpression link(QStringLiteral(R"(\[([^\]]+)\]\(([^)#]+\.md)\))"));
    const QString contents = ReadText(m_manual.filePath(QString::fromLatin1(kManualContents)));
    // The contents page does not have to link itself, so it gets its entry by hand. Being a row,
    // it is read and searched like the chapters.
    auto* first = new QListWidgetItem(QStringLiteral("目次"), m_contents);
    first->setData(kFileRole, QString::fromLatin1(kManualContents));
    for (const QRegularExpressionMatch& match : link.globalMatch(contents)) {
        auto* item = new QListWidgetItem(match.captured(1), m_contents);
        item->setData(kFileRole, match.captured(2));
    }
    // Read once: the search looks through every chapter at every key.
    for (int row = 0; row < m_contents->count(); ++row) {
        const QString chapter = m_contents->item(row)->data(kFileRole).toString();
        m_chapterTexts.insert(chapter, ReadText(m_manual.filePath(chapter)));
    }
}

// Setting the current row does not load the page again, because only activating or clicking an
// item is connected to ShowItem. A page that is not in the list leaves the selection as it was.
void HelpWindow::SelectChapter(const QUrl& page)
{
    const QString shown = m_manual.relativeFilePath(page.toLocalFile());
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(kFileRole).toString() == shown) {
            m_contents->setCurrentRow(row);
            return;
        }
    }
}

// The next place of the text in the chapter shown; past its last one, the
// first chapter of the contents that holds the text.
void HelpWindow::Search()
{
    const QString text = m_search->text();
    // find() goes on from the cursor and selects what it finds, so each Enter moves one place
    // further.
    if (text.isEmpty() || m_browser->find(text)) {
        return;
    }
    // A chapter that holds the text keeps the search: after its last place it starts again from
    // the top. The other chapters are tried only when this one does not hold the text.
    if (ChapterContains(Chapter(), text)) {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->find(text);
        return;
    }
    for (int row = 0; row < m_contents->count(); ++row) {
        const QString chapter = m_contents->item(row)->data(kFileRole).toString();
        if (ChapterContains(chapter, text)) {
            ShowChapter(chapter);
            // The new page is already loaded when ShowChapter returns, so this selects its first
            // place.
            m_browser->find(text);
            return;
        }
    }
}

void HelpWindow::ShowItem(const QListWidgetItem* item)
{
    ShowChapter(item->data(kFileRole).toString());
}

// The contents list only the chapters that hold the text searched for.
void HelpWindow::ListChaptersHolding(const QString& text)
{
    int listed = 0;
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem* item = m_contents->item(row);
        // An empty search hides nothing, so clearing the edit brings back the whole list.
        item->setHidden(!text.isEmpty() && !ChapterContains(item->data(kFileRole).toString(), text));
        listed += item->isHidden() ? 0 : 1;
    }
    // An empty list alone would look like a broken window.
    m_noChapter->setText(QStringLiteral("「%1」を含む章はありません。").arg(text));
    m_noChapter->setVisible(listed == 0);
}

// Ignores case, as the browser's find() does by default, so that both agree on what matches. A
// file name that was not read gives an empty text and so holds no search text.
bool HelpWindow::ChapterContains(const QString& fileName, const QString& text) const
{
    return m_chapterTexts.value(fileName).contains(text, Qt::CaseInsensitive);
}

} // namespace kestrun
