/*
 * Runs a DocumentManager against files in a test folder, with a prompter whose answers and file
 * names are queued beforehand and whose messages can be read back afterwards. A test that needs
 * the manager builds its own Documents, queues what the user would choose, calls the manager and
 * then checks the plan, the files, the title and the recent list. Queueing has to come before the
 * call that asks. The failure cases check that the open plan, and with it the steps to undo,
 * outlives a refused file.
 */
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "PlanSetup.h"
#include "WindowFixtures.h"
#include "WindowTestMain.h"
#include "platform/DocumentManager.h"

namespace kestrun {
namespace {

// Member order matters: members are built from top to bottom, so the folder has to exist before
// the two members that take its settings path, and the manager comes last because it is given the
// others. Destruction runs the other way, so the manager goes first.
struct Documents {
    ShellFolder folder;
    SettingsStore settings{folder.SettingsPath()};
    RecentFileList recentFiles{folder.SettingsPath()};
    CKestrunDoc document;
    RecordingPrompter prompter;
    DocumentManager manager{document, settings, recentFiles, prompter};
};

// A plan with something in every kind of field a new plan resets.
void Fill(CKestrunDoc& document)
{
    AppendLine(document, NumberPattern{{9, 8, 7, 6}});
    // The line is appended before this, so CountBeforeReduction is read with the line already in
    // the plan.
    document.SetLineCounts(document.CountBeforeReduction(), 1);
    document.SetLinesText("x");
    document.SetDrawNumber("100");
    document.SetModifiedFlag();
}

// Changes the draw number as the view does, leaving a step to undo.
void ChangeDrawNumber(Documents& documents, const std::string& drawNumber)
{
    // The state has to be copied before the draw number changes, because it is what an undo goes
    // back to.
    PlanState before = StateOf(documents.document);
    documents.document.SetDrawNumber(drawNumber);
    documents.document.SetModifiedFlag();
    // Record is given the old state and the document as it is after the change, so it has to run
    // last. The old state is moved in and must not be used afterwards.
    documents.manager.History().Record(std::move(before), documents.document);
}

class DocumentManagerTest final : public QObject
{
    Q_OBJECT

private slots:
    void theSaveQuestionComesBeforeNewOnAModifiedPlan_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("saved");
        // Cancel stops the whole command, No gives the changes up, and Yes must write the file
        // before the plan is emptied.
        QTest::newRow("cancel") << MessageAnswer::Cancel << false << false;
        QTest::newRow("no") << MessageAnswer::No << true << false;
        QTest::newRow("yes") << MessageAnswer::Yes << true << true;
    }

    void theSaveQuestionComesBeforeNewOnAModifiedPlan()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, saved);
        Documents documents;
        Fill(documents.document);
        documents.prompter.answers.push_back(answer);
        const QString target = documents.folder.PathOf("plan.krn");
        // The plan has no file yet, so the Yes row also needs a name to save under. The name is
        // queued in the other rows as well, where the check on the target file shows that nothing
        // was written.
        documents.prompter.fileNames.push_back(target);

        QCOMPARE(documents.manager.NewDocument(), replaced);
        // Exactly one message: a second one, such as a report of a failed save, would fail here.
        QCOMPARE(documents.prompter.messages.size(), 1u);
        QCOMPARE(documents.prompter.messages[0].text, QStringLiteral("無題 への変更を保存しますか？"));
        QCOMPARE(documents.prompter.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(documents.document.Lines().Empty(), replaced);
        // After Cancel the plan is still modified; after No and Yes the new plan starts
        // unmodified.
        QCOMPARE(documents.document.IsModified(), !replaced);
        QCOMPARE(QFile::exists(target), saved);
        QCOMPARE(documents.document.DrawNumber(), std::string("100")); // a new plan keeps it
    }

    void anUnmodifiedPlanIsReplacedWithoutAQuestion()
    {
        Documents documents;
        QVERIFY(documents.manager.NewDocument());
        QVERIFY(documents.prompter.messages.empty());
    }

    void openingReplacesThePlanAndEntersTheRecentList()
    {
        Documents documents;
        const QString path = documents.folder.SavePlan("saved.krn", "4321");
        QVERIFY(!path.isEmpty());
        // The spy has to be connected before the plan is opened, or the signal would be missed.
        // The count of 1 at the end shows that one opening announces itself once, not once per
        // changed part.
        QSignalSpy replaced(&documents.manager, &DocumentManager::documentReplaced);
        documents.prompter.fileNames.push_back(path);
        QVERIFY(documents.manager.OpenWithDialog());
        QCOMPARE(documents.prompter.filters.size(), 1u);
        QCOMPARE(documents.prompter.filters[0], QStringLiteral("Kestrun ファイル (*.krn)"));
        QCOMPARE(documents.document.DrawNumber(), std::string("4321"));
        QCOMPARE(documents.document.Lines().Size(), 1u);
        QVERIFY(!documents.document.IsModified());
        QCOMPARE(documents.manager.Title(), QStringLiteral("saved.krn"));
        QCOMPARE(documents.recentFiles.Files(), QStringList{path});
        QCOMPARE(replaced.count(), 1);
    }

    // A damaged plan, or one of 0 bytes, is refused with the message, and
    // the plan on screen stays as it was, with its name.
    void aFileInAnUnexpectedFormatShowsTheMessageAndKeepsThePlanOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is passed explicitly, so the array holds exactly these three bytes.
        QTest::newRow("damaged") << QByteArray("\x01\x02\x03", 3);
        QTest::newRow("0 bytes") << QByteArray();
    }

    void aFileInAnUnexpectedFormatShowsTheMessageAndKeepsThePlanOpen()
    {
        QFETCH(QByteArray, bytes);
        Documents documents;
        QVERIFY(documents.manager.OpenDocumentFile(documents.folder.SavePlan("old.krn", "1")));
        // Makes the plan on screen differ from old.krn: two lines instead of one and draw number
        // 100 instead of 1. A manager that read the old file again after the refusal would
        // therefore be caught by the comparison below.
        Fill(documents.document);
        // Without this the manager would ask about saving first, and the count of one message
        // would no longer stand for the warning alone.
        documents.document.SetModifiedFlag(false);
        const std::string before = documents.document.Serialize();
        const QString broken = documents.folder.WriteFile("broken.krn", bytes);

        QVERIFY(!documents.manager.OpenDocumentFile(broken));
        QCOMPARE(documents.prompter.messages.size(), 1u);
        QCOMPARE(documents.prompter.messages[0].text, QStringLiteral("予期しないファイル形式です。"));
        QCOMPARE(documents.prompter.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(documents.document.Serialize(), before);
        QCOMPARE(documents.document.Lines().Size(), 2u);
        QCOMPARE(documents.manager.Title(), QStringLiteral("old.krn"));
        QVERIFY(!documents.recentFiles.Files().contains(broken));
    }

    void aFileThatCannotBeReadLeavesThePlanAlone()
    {
        Documents documents;
        Fill(documents.document);
        documents.prompter.answers.push_back(MessageAnswer::No); // do not save the modified plan

        const QString path = documents.folder.PathOf("missing.krn");
        QVERIFY(!documents.manager.OpenDocumentFile(path));
        // The last message is checked because the save question was recorded before it.
        QCOMPARE(documents.prompter.messages.back().text,
                 QStringLiteral("ファイルを開けませんでした。\n") + path +
                     QStringLiteral(": ファイルまたはフォルダーが見つかりません。"));
        QCOMPARE(documents.document.Lines().Size(), 1u);
        // Answering No gives up the changes only if another plan really takes over. Here the
        // opening fails, so the plan keeps its line and its modified flag.
        QVERIFY(documents.document.IsModified());
    }

    void saveGoesToTheDocumentsFileAndSaveAsAddsTheExtension()
    {
        Documents documents;
        Fill(documents.document);
        documents.prompter.fileNames.push_back(documents.folder.PathOf("chosen"));
        QVERIFY(documents.manager.Save()); // no file yet: asks for one
        const QString saved = documents.folder.PathOf("chosen.krn");
        QVERIFY(QFile::exists(saved));
        QCOMPARE(documents.manager.PathName(), saved);
        QVERIFY(!documents.document.IsModified());

        documents.document.SetDrawNumber("200");
        documents.document.SetModifiedFlag();
        // The first Save used up the only queued name. If this one asked again it would get no
        // name, which counts as cancelling, as cancellingSaveAsSavesNothing shows.
        QVERIFY(documents.manager.Save()); // now without asking
        QVERIFY(documents.prompter.fileNames.empty());
        // Reads the file into a separate document, so the check rests on what is on disk and not
        // on the manager's own plan.
        CKestrunDoc reopened;
        QVERIFY(OpenDocument(reopened, saved.toStdString()));
        QCOMPARE(reopened.DrawNumber(), std::string("200"));
    }

    void cancellingSaveAsSavesNothing()
    {
        Documents documents;
        Fill(documents.document);
        // No file name is queued, which stands for closing the dialog without choosing.
        QVERIFY(!documents.manager.SaveAs());
        QVERIFY(documents.document.IsModified());
        QCOMPARE(documents.folder.folder.FileCount(), 0u);
    }

    void theRecentListKeepsFourEntriesInTheSettingsFile()
    {
        ShellFolder folder;
        {
            RecentFileList recent(folder.SettingsPath());
            for (const char* name : {"a.krn", "b.krn", "c.krn", "d.krn", "e.krn"}) {
                recent.Add(folder.PathOf(name));
            }
            recent.Add(folder.PathOf("c.krn")); // again: moves to the top
        }
        // The first list is gone by the end of its scope, so this one can know the entries only
        // from the settings file. Adding a to e leaves e, d, c, b, since a is pushed out as the
        // oldest; adding c again moves it up without a duplicate, giving c, e, d, b.
        const RecentFileList reread(folder.SettingsPath());
        QCOMPARE(reread.Files(), (QStringList{folder.PathOf("c.krn"), folder.PathOf("e.krn"),
                                              folder.PathOf("d.krn"), folder.PathOf("b.krn")}));
        QSettings file(folder.SettingsPath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Recent File List/File1")).toString(), folder.PathOf("c.krn"));
        QCOMPARE(file.value(QStringLiteral("Recent File List/File4")).toString(), folder.PathOf("b.krn"));
        QVERIFY(!file.contains(QStringLiteral("Recent File List/File5")));
    }

    void anotherPlanForgetsTheStepsToUndo_data()
    {
        QTest::addColumn<QString>("file"); // none: File New
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("new") << QString() << true;
        QTest::newRow("open") << QStringLiteral("saved.krn") << true;
        QTest::newRow("unexpected format, the plan stays") << QStringLiteral("broken.krn") << false;
        QTest::newRow("missing, the plan stays") << QStringLiteral("missing.krn") << false;
    }

    void anotherPlanForgetsTheStepsToUndo()
    {
        QFETCH(QString, file);
        QFETCH(bool, forgotten);
        Documents documents;
        documents.folder.SavePlan("saved.krn", "1");
        documents.folder.WriteFile("broken.krn", QByteArray("\x01\x02\x03", 3));
        ChangeDrawNumber(documents, "2");
        ChangeDrawNumber(documents, "3");
        // Two changes and one undo leave one step to undo and one to redo, so both directions can
        // be checked.
        documents.manager.History().Undo(documents.document);
        // A modified plan would bring up the save question, for which no answer is queued.
        documents.document.SetModifiedFlag(false);
        if (file.isEmpty()) {
            QVERIFY(documents.manager.NewDocument());
        } else {
            // The result is not checked here because two of the rows open a file that is refused.
            documents.manager.OpenDocumentFile(documents.folder.PathOf(file.toUtf8().constData()));
        }
        QCOMPARE(documents.manager.History().CanUndo(), !forgotten);
        QCOMPARE(documents.manager.History().CanRedo(), !forgotten);
    }

    // Only the plan as saved is unmodified: undo from it is a change again.
    void undoAfterASaveFollowsTheSavedPlan()
    {
        Documents documents;
        ChangeDrawNumber(documents, "1");
        documents.prompter.fileNames.push_back(documents.folder.PathOf("plan.krn"));
        QVERIFY(documents.manager.Save());
        // The draw number goes from empty to 1, is saved, and goes on to 2. The first undo lands
        // on the saved 1 and clears the modified flag; the second goes back past the save to the
        // empty number and sets it again.
        ChangeDrawNumber(documents, "2");
        PlanHistory& history = documents.manager.History();
        history.Undo(documents.document);
        QCOMPARE(documents.document.DrawNumber(), std::string("1"));
        QVERIFY(!documents.document.IsModified());
        history.Undo(documents.document);
        QCOMPARE(documents.document.DrawNumber(), std::string());
        QVERIFY(documents.document.IsModified());
    }

    void aRecentEntryThatCannotBeOpenedLeavesTheList()
    {
        Documents documents;
        const QString good = documents.folder.SavePlan("good.krn", "1");
        const QString gone = documents.folder.PathOf("gone.krn");
        documents.recentFiles.Add(good);
        // The newest entry comes first, so the missing file is at index 0 and the good one at 1.
        // The failed opening removes the missing entry, which moves the good file to index 0 for
        // the second call.
        documents.recentFiles.Add(gone);
        QVERIFY(!documents.manager.OpenRecentFile(0));
        QCOMPARE(documents.recentFiles.Files(), QStringList{good});
        QVERIFY(documents.manager.OpenRecentFile(0));
        QCOMPARE(documents.manager.PathName(), good);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(DocumentManagerTest);

} // namespace kestrun

#include "DocumentManagerTest.moc"
