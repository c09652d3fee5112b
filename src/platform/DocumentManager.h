#pragma once

#include <QObject>
#include <QString>

#include "core/Game.h"
#include "document/PlanHistory.h"

namespace kestrun {

class CKestrunDoc;
class PrintSettingsSource;
class Prompter;
class RecentFileList;

// New, Open, Save and Save As on the single document, with the recent-file
// list and the "save changes?" question before a modified document is
// replaced or the program ends.
class DocumentManager final : public QObject
{
    Q_OBJECT

public:
    DocumentManager(CKestrunDoc& document, const PrintSettingsSource& settings, RecentFileList& recentFiles,
                    Prompter& prompter);

    // The window the questions and messages belong to.
    void SetWindow(QWidget* window) { m_window = window; }

    CKestrunDoc& Document() { return m_document; }
    // The undo and redo steps of the plan; New and Open clear them.
    PlanHistory& History() { return m_history; }
    // Empty while the document has never been saved.
    const QString& PathName() const { return m_pathName; }
    // The file name, or "無題" for a document without one.
    QString Title() const;

    // The game File New makes a plan of: the one chosen last, or the opened
    // plan's.
    Game CurrentGame() const { return m_game; }
    // The game the first new plan is made of, before there is one.
    void SetCurrentGame(Game game) { m_game = game; }
    // Another game: after the save question, a new empty plan of that game
    // takes the document's place. False when the user cancelled.
    bool SwitchGame(Game game);

    // File New. False when the user cancelled the save question.
    bool NewDocument();
    // Opens the file in place of the document, after the save question. A
    // file that cannot be read is reported; one in an unexpected format
    // leaves a new document. True only when the file was opened.
    bool OpenDocumentFile(const QString& path);
    // File Open: asks for the file first.
    bool OpenWithDialog();
    // A recent-file entry; an entry that cannot be opened leaves the list.
    bool OpenRecentFile(int index);
    // File Save: to the document's file, or as Save As when it has none.
    bool Save();
    bool SaveAs();
    // Asks whether to save a modified document. True when the caller may go
    // on (saved, not wanted, or not modified); false on cancel or a failed
    // save.
    bool SaveModified();

signals:
    // New or Open is about to replace the document, the save question
    // answered: what works on the plan ends now.
    void documentAboutToBeReplaced();
    // The document was replaced by New or Open: the view shows it.
    void documentReplaced();
    // The title or the modified state may have changed.
    void documentStateChanged();
    // The current game changed, by a switch or by opening another game's plan.
    void gameChanged(Game game);

private:
    void ReplaceWithNew();
    void FollowDocumentGame();
    bool SaveTo(const QString& path);
    void AnnounceReplacement();
    void ShowError(const QString& message);

    CKestrunDoc& m_document;
    const PrintSettingsSource& m_settings;
    RecentFileList& m_recentFiles;
    Prompter& m_prompter;
    QWidget* m_window = nullptr;
    QString m_pathName;
    PlanHistory m_history;
    Game m_game = Game::Numbers4;
};

} // namespace kestrun
