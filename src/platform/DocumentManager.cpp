/*
 * Runs the life of the single plan document: new, open, save and the change of game. Each path
 * that replaces the plan first passes SaveModified, and a false answer there ends it with the plan
 * left in place. In a replacement the path and the game are up to date before the undo history is
 * cleared and documentReplaced goes out, so listeners can read Title() and CurrentGame() there.
 * Saving ends in SaveTo, which alone writes the file.
 */
#include "platform/DocumentManager.h"

#include <QDir>
#include <QFileInfo>

#include "document/DocumentFile.h"
#include "document/KestrunDoc.h"
#include "platform/FileFilter.h"
#include "platform/Prompter.h"
#include "platform/RecentFileList.h"
#include "platform/SjisText.h"
#include "resources/StringTable.h"

namespace kestrun {
namespace {

// Any suffix counts, not just the program's own: "plan.txt" keeps its name, while "plan" gets the
// default extension.
QString WithDefaultExtension(const QString& path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QString::fromUtf8(text::kDefaultExtension) : path;
}

} // namespace

DocumentManager::DocumentManager(CKestrunDoc& document, const PrintSettingsSource& settings,
                                 RecentFileList& recentFiles, Prompter& prompter)
    : m_document(document), m_settings(settings), m_recentFiles(recentFiles), m_prompter(prompter)
{
}

QString DocumentManager::Title() const
{
    return m_pathName.isEmpty() ? QString::fromUtf8(text::kUntitled) : QFileInfo(m_pathName).fileName();
}

bool DocumentManager::SwitchGame(Game game)
{
    if (game == m_game) {
        return true;
    }
    // Asked before m_game changes, so a cancelled question leaves both the game and the plan as
    // they were.
    if (!SaveModified()) {
        return false;
    }
    // Set before ReplaceWithNew, which passes m_game to OnNewDocument. Listeners to gameChanged
    // therefore still find the old plan in the document.
    m_game = game;
    emit gameChanged(game);
    ReplaceWithNew();
    return true;
}

bool DocumentManager::NewDocument()
{
    if (!SaveModified()) {
        return false;
    }
    ReplaceWithNew();
    return true;
}

// Asks nothing itself: callers must have had true from SaveModified, or unsaved changes are lost.
void DocumentManager::ReplaceWithNew()
{
    emit documentAboutToBeReplaced();
    m_document.OnNewDocument(m_settings, m_game);
    m_pathName.clear();
    AnnounceReplacement();
    emit documentStateChanged();
}

// An opened plan of the other game makes that game the current one.
void DocumentManager::FollowDocumentGame()
{
    if (m_document.Game() != m_game) {
        m_game = m_document.Game();
        emit gameChanged(m_game);
    }
}

bool DocumentManager::OpenDocumentFile(const QString& path)
{
    if (!SaveModified()) {
        return false;
    }
    const QFileInfo file(path);
    // Kept absolute, so a later Save reaches the same file even if the working directory has
    // changed.
    const QString absolutePath = file.absoluteFilePath();
    // A file that cannot be read, or is no plan, leaves the plan on screen
    // as it was.
    if (file.isFile() && file.isReadable()) {
        emit documentAboutToBeReplaced();
    }
    const auto opened = OpenDocument(m_document, LocalPath(absolutePath));
    if (!opened) {
        ShowError(FromSjis(opened.error().message.bytes));
        return false;
    }
    m_pathName = absolutePath;
    m_recentFiles.Add(absolutePath);
    FollowDocumentGame();
    AnnounceReplacement();
    emit documentStateChanged();
    return true;
}

bool DocumentManager::OpenWithDialog()
{
    const auto path = m_prompter.AskOpenFileName(m_window, QString::fromUtf8(text::kFileFilter),
                                                 QFileInfo(m_pathName).absolutePath());
    return path && OpenDocumentFile(*path);
}

bool DocumentManager::OpenRecentFile(int index)
{
    // An index outside the list gives an empty path, which ends the call before anything is asked
    // or opened.
    const QString path = m_recentFiles.Files().value(index);
    if (path.isEmpty()) {
        return false;
    }
    if (OpenDocumentFile(path)) {
        return true;
    }
    m_recentFiles.Remove(path);
    return false;
}

bool DocumentManager::Save()
{
    return m_pathName.isEmpty() ? SaveAs() : SaveTo(m_pathName);
}

bool DocumentManager::SaveAs()
{
    const QString suggested =
        m_pathName.isEmpty() ? QDir::current().filePath(Title() + QString::fromUtf8(text::kDefaultExtension))
                             : m_pathName;
    const auto path = m_prompter.AskSaveFileName(m_window, QString::fromUtf8(text::kFileFilter), suggested);
    return path && SaveTo(QFileInfo(WithDefaultExtension(*path)).absoluteFilePath());
}

bool DocumentManager::SaveModified()
{
    if (!m_document.IsModified()) {
        return true;
    }
    const QString question = QString::fromUtf8(text::kAskToSave).arg(Title());
    switch (m_prompter.ShowMessage(m_window, question, MessageIcon::Warning, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        // Goes on only if the plan was written: for an untitled plan this opens the Save As
        // dialog, and cancelling that counts as cancelling here.
        return Save();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

bool DocumentManager::SaveTo(const QString& path)
{
    const auto saved = SaveDocument(m_document, LocalPath(path));
    if (!saved) {
        ShowError(FromSjis(saved.error().message.bytes));
        return false;
    }
    // Reached only after a successful write, so a failed Save As leaves the document tied to its
    // former file and the history without a new saved mark.
    m_pathName = path;
    m_recentFiles.Add(path);
    m_history.MarkSaved(m_document);
    emit documentStateChanged();
    return true;
}

// Undo never returns to a plan another one replaced.
void DocumentManager::AnnounceReplacement()
{
    m_history.Clear();
    emit documentReplaced();
}

void DocumentManager::ShowError(const QString& message)
{
    m_prompter.ShowMessage(m_window, message, MessageIcon::Warning);
}

} // namespace kestrun
