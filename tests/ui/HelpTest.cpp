/*
 * Checks the help window against the manual's Markdown sources: the chapter F1 opens in each
 * window, the contents list and the search, the size of pictures, and the links between chapters.
 * The tests open real windows, press F1 or trigger the help command, and then look for the visible
 * help window among the application's top-level widgets. What it shows is compared with the manual
 * files read straight from disk. Because the lookup takes the first visible help window, a test
 * closes one before it checks what the next F1 opens.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <map>

#include "AnalysisWindowFixture.h"
#include "WindowTestMain.h"
#include "WindowTour.h"
#include "resources/ResourceIds.h"
#include "ui/help/HelpWindow.h"

namespace kestrun {
namespace {

// The directory is a string literal defined by the build, so the tests read the source files and
// not a copy inside the program.
const QDir kManualSources(QStringLiteral(KESTRUN_MANUAL_SOURCES));

QString ReadManual(const QString& name)
{
    QFile file(kManualSources.filePath(name));
    // A file that cannot be opened gives an empty text, so a search for a word in it simply finds
    // nothing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help window the last F1 or help command showed.
HelpWindow* ShownHelp()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, because a closed help window may still exist as a
        // widget.
        if (auto* help = qobject_cast<HelpWindow*>(window); help != nullptr && help->isVisible()) {
            return help;
        }
    }
    return nullptr;
}

QString ShownText(const HelpWindow& help)
{
    return help.findChild<QTextBrowser*>()->toPlainText();
}

// Ticks a digit in every position and creates the plan's 16 lines.
bool CreateSmallPlan(CKestrunView& view)
{
    // Ids run ten to a position, so 13 and 14 are digits 3 and 4 of position 1. Two digits in each
    // of the four positions give 2 × 2 × 2 × 2 = 16 lines.
    for (const int cell : {1, 2, 13, 14, 25, 26, 37, 38}) {
        Control<QAbstractButton>(view, id::FirstDigitCheck + cell)->click();
    }
    Control<QAbstractButton>(view, id::CreatePatternsButton)->click();
    // Creation is over only when the lines are idle and no job is pending; false means that the
    // time ran out.
    return QTest::qWaitFor([&] { return view.LinesIdle() && !view.IsJobPending(); }, kJobTimeout);
}

} // namespace

class HelpTest final : public QObject
{
    Q_OBJECT

private slots:
    // F1 in any window shows the chapter written for it, which is titled
    // with the window's caption; in the help window it changes nothing.
    void f1InEveryWindowOpensItsChapter()
    {
        AnalysisWindow analysis(NumberedDraws(120));
        analysis.CloseWithButton();
        CKestrunView& view = analysis.View();
        // The plan is made before the tour, so the windows opened from it have lines to work with.
        QVERIFY(CreateSmallPlan(view));
        CMainFrame& frame = analysis.Frame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The key goes to the control with the focus, as from a keyboard, or to the view itself
        // when none has it.
        QTest::keyClick(view.focusWidget() != nullptr ? view.focusWidget() : &view, Qt::Key_F1);
        HelpWindow* help = ShownHelp();
        QVERIFY(help != nullptr);
        QCOMPARE(help->Chapter(), QStringLiteral("main-window.md"));
        QTest::keyClick(help, Qt::Key_F1);
        QCOMPARE(help->Chapter(), QStringLiteral("main-window.md"));
        // Closed so that the lookups during the tour cannot find this window and its old chapter.
        help->close();

        std::map<QString, QString> chapters; // the caption of each window visited, and its chapter
        const QStringList faults =
            TourEveryWindow(analysis.shell.app, QStringLiteral("1"), [&](QWidget& window) {
                QWidget* focus = window.focusWidget() != nullptr ? window.focusWidget() : &window;
                QTest::keyClick(focus, Qt::Key_F1);
                const HelpWindow* shown = ShownHelp();
                // A window without help is entered with an empty chapter, so the comparison at the
                // end names it instead of passing over it.
                chapters[window.windowTitle()] = shown != nullptr ? shown->Chapter() : QString();
                if (shown != nullptr) {
                    // Inside the lambda a failed check ends only this visit, and the tour goes on
                    // to the next window.
                    QVERIFY2(ShownText(*shown).startsWith(window.windowTitle()),
                             qPrintable(shown->Chapter()));
                }
            });
        // Faults of the tour itself come first, since a window that did not open would also be
        // absent from the map.
        QCOMPARE(faults, QStringList{});
        // The maps must match entirely: a window added to the tour needs an entry here, and one
        // that is no longer visited fails too.
        const std::map<QString, QString> expected{
            {QStringLiteral("データ分析"), QStringLiteral("analysis.md")},
            {QStringLiteral("出目表"), QStringLiteral("draw-table.md")},
            {QStringLiteral("グラフ"), QStringLiteral("charts.md")},
            {QStringLiteral("バージョン情報 Kestrun"), QStringLiteral("about.md")},
            {QStringLiteral("結果サーバー設定"), QStringLiteral("results-server.md")},
            {QStringLiteral("印刷設定"), QStringLiteral("print-settings.md")},
            {QStringLiteral("履歴ファイルのインポート"), QStringLiteral("history-import.md")},
            {QStringLiteral("データベースの管理"), QStringLiteral("database.md")},
            {QStringLiteral("数字予想"), QStringLiteral("number-prediction.md")},
            {QStringLiteral("パターン予想"), QStringLiteral("pattern-prediction.md")},
            {QStringLiteral("予想データによる抽出"), QStringLiteral("prediction-extract.md")},
            {QStringLiteral("フィルター"), QStringLiteral("filter.md")},
            {QStringLiteral("予想の検証"), QStringLiteral("backtest.md")},
            {QStringLiteral("当せん金の傾向"), QStringLiteral("payouts.md")},
            {QStringLiteral("マークシート印刷プレビュー"), QStringLiteral("marksheet-preview.md")},
            {QStringLiteral("購入記録に追加"), QStringLiteral("purchase.md")},
            {QStringLiteral("購入記録"), QStringLiteral("ledger.md")},
            {QStringLiteral("軸数字設定"), QStringLiteral("axis-digits.md")},
        };
        QCOMPARE(chapters, expected);
    }

    // The form of ナンバーズ3 has a chapter of its own; back in ナンバーズ4
    // the main window's chapter opens again.
    void f1OnTheNumbers3FormOpensItsChapter()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.Action(id::GameNumbers3)->trigger();
        CKestrunView& view = application.app.View();
        QTest::keyClick(view.focusWidget() != nullptr ? view.focusWidget() : &view, Qt::Key_F1);
        HelpWindow* help = ShownHelp();
        QVERIFY(help != nullptr);
        QCOMPARE(help->Chapter(), QStringLiteral("numbers3.md"));
        QVERIFY(ShownText(*help).startsWith(QStringLiteral("ナンバーズ3")));
        // Without this the last lookup could meet the window that still shows the ナンバーズ3 chapter.
        help->close();
        frame.Action(id::GameNumbers4)->trigger();
        QTest::keyClick(view.focusWidget() != nullptr ? view.focusWidget() : &view, Qt::Key_F1);
        QCOMPARE(ShownHelp()->Chapter(), QStringLiteral("main-window.md"));
    }

    // The menu's command opens the contents, whose list leads to every
    // chapter it links; a search shows only the chapters holding the text
    // and finds it in the first of them.
    void theMenuOpensTheContentsAndTheSearchFindsChapters()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        CMainFrame& frame = application.app.MainFrame();
        // Qt shows the part of an action's text after the tab in the menu's shortcut column.
        QCOMPARE(frame.Action(id::HelpContents)->text(), QStringLiteral("使い方(&H)\tF1"));
        frame.Action(id::HelpContents)->trigger();
        HelpWindow* help = ShownHelp();
        QVERIFY(help != nullptr);
        QCOMPARE(help->Chapter(), QStringLiteral("index.md"));
        auto* contents = help->findChild<QListWidget*>();
        QVERIFY(contents->count() > 20);
        QCOMPARE(contents->item(contents->currentRow())->text(), QStringLiteral("目次"));
        // A chapter chosen in the list is shown and stays chosen; back
        // returns to the contents, and the list follows.
        QListWidgetItem* chosen = contents->item(3);
        contents->setCurrentItem(chosen);
        // Setting the current item does not emit itemClicked, so the signal is sent by hand to
        // stand for the user's click.
        emit contents->itemClicked(chosen);
        // Each list item carries the file name of its chapter under Qt::UserRole.
        QCOMPARE(help->Chapter(), chosen->data(Qt::UserRole).toString());
        QCOMPARE(contents->currentItem(), chosen);
        help->findChild<QTextBrowser*>()->backward();
        QCOMPARE(help->Chapter(), QStringLiteral("index.md"));
        QCOMPARE(contents->currentRow(), 0);

        auto* search = help->findChild<QLineEdit*>();
        search->setText(QStringLiteral("K削減"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(ReadManual(help->Chapter()).contains(QStringLiteral("K削減")));
        // The match is selected in the page, so a selection shows that the word was found there
        // and not only in the list.
        QVERIFY(help->findChild<QTextBrowser*>()->textCursor().hasSelection());
        for (int row = 0; row < contents->count(); ++row) {
            const QListWidgetItem* item = contents->item(row);
            // The expected state is worked out from the source files: an item is hidden exactly
            // when its chapter lacks the text in either letter case.
            QCOMPARE(item->isHidden(), !ReadManual(item->data(Qt::UserRole).toString())
                                            .contains(QStringLiteral("K削減"), Qt::CaseInsensitive));
        }
        // A text no chapter holds leaves no bare empty list.
        auto* noChapter = help->findChild<QLabel*>();
        QVERIFY(noChapter->isHidden());
        // No Return follows here: the change of text alone has to bring up the message, and
        // clearing the field has to hide it again.
        search->setText(QStringLiteral("存在しない言葉xyz"));
        QVERIFY(!noChapter->isHidden());
        QCOMPARE(noChapter->text(), QStringLiteral("「存在しない言葉xyz」を含む章はありません。"));
        search->clear();
        QVERIFY(noChapter->isHidden());
    }

    // A picture wider than the page is shown at the page's width, a
    // narrower one as it is.
    void picturesAreShownNoWiderThanThePage()
    {
        TestApplication application;
        QVERIFY(application.app.InitInstance({}));
        application.app.MainFrame().Action(id::HelpContents)->trigger();
        HelpWindow* help = ShownHelp();
        QVERIFY(help != nullptr);
        auto* browser = help->findChild<QTextBrowser*>();
        for (const char* name : {"analysis", "about"}) {
            const QImage original(
                kManualSources.filePath(QStringLiteral("images/%1.png").arg(QLatin1String(name))));
            // The chapter is shown first, as the picture is then asked for from the browser's
            // current document.
            help->ShowChapter(QStringLiteral("%1.md").arg(QLatin1String(name)));
            const QUrl picture(QStringLiteral("images/%1.png").arg(QLatin1String(name)));
            // The address is relative, as the chapter writes it, and the image returned is the one
            // the page draws, already scaled.
            const auto shown =
                browser->document()->resource(QTextDocument::ImageResource, picture).value<QImage>();
            // The height to the nearest pixel: 1600 × 1166 shows as 720 × 525.
            const QSize expected =
                original.width() > kHelpPageWidth
                    ? QSize(kHelpPageWidth,
                            qRound(original.height() * double(kHelpPageWidth) / original.width()))
                    : original.size();
            QCOMPARE(shown.size(), expected);
        }
    }

    // Every chapter the contents link and every picture a chapter shows is
    // in the manual's sources, and every window's chapter has its picture.
    void everyChapterAndPictureTheManualNamesExists()
    {
        // Captures the target of a Markdown link or picture, such as images/about.png. Targets
        // with a colon or a # do not match, so web addresses and links to a heading are not
        // checked.
        static const QRegularExpression link(QStringLiteral(R"(\]\(([^)#:]+)\))"));
        const QStringList chapters = kManualSources.entryList({QStringLiteral("*.md")});
        // Guards the loop below, which would pass without checking anything if the directory were
        // wrong and the list empty.
        QVERIFY(chapters.contains(QStringLiteral("index.md")));
        QStringList pictures;
        for (const QString& chapter : chapters) {
            for (const QRegularExpressionMatch& match : link.globalMatch(ReadManual(chapter))) {
                const QString target = match.captured(1);
                // The message names the chapter as well as the target, since the same target may
                // be linked from several.
                QVERIFY2(kManualSources.exists(target), qPrintable(chapter + QStringLiteral(": ") + target));
                if (target.endsWith(QStringLiteral(".png"))) {
                    pictures.append(target);
                }
            }
        }
        // The names are those of the chapters without their ending. It is enough that some chapter
        // shows the picture; that the file exists was checked in the loop above.
        for (const char* window :
             {"main-window", "analysis", "draw-table", "charts", "about", "results-server", "print-settings",
              "history-import", "database", "number-prediction", "pattern-prediction", "prediction-extract",
              "filter", "backtest", "marksheet-preview", "purchase", "ledger", "axis-digits"}) {
            QVERIFY2(pictures.contains(QStringLiteral("images/%1.png").arg(QLatin1String(window))), window);
        }
    }
};

KESTRUN_WINDOW_TEST(HelpTest);

} // namespace kestrun

#include "HelpTest.moc"
