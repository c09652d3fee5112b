/*
 * Drives the print, preview and print settings commands of the main window from trigger to paper.
 * Each command runs on an application built for the test, whose prompter stands in for the printer
 * dialog and the message boxes and records what was asked. Printed output goes to a PDF in a
 * temporary folder, is rendered back to images and is compared with what the layout functions
 * compute for the same plan. Modal dialogs block the trigger that opens them, so their answer is
 * registered with AnswerModalDialog beforehand and runs while the trigger is still on the stack.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QTest>

#include <filesystem>
#include <thread>
#include <utility>

#include "ModalDialog.h"
#include "PlanSetup.h"
#include "RenderedSheets.h"
#include "TemporaryFolder.h"
#include "TestApplication.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "core/NumberPattern.h"
#include "document/DocumentFile.h"
#include "platform/DialogBuilder.h"
#include "platform/MarkSheetPainter.h"
#include "platform/UpDownControl.h"
#include "printing/MarkSheetLayout.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/printing/MarkSheetPreview.h"

namespace kestrun {
namespace {

// Milliseconds. It is an upper bound: the wait ends as soon as the job does.
constexpr int kJobTimeout = 60000;

using namespace id::printSetting;

// The application as the program starts it, with a plan of `lines` lines
// 0000, 0001, ... .
struct Printing : TestApplication {
    // The application must be initialised before its document or frame is used. The lines go
    // straight into the document, so the command states are refreshed afterwards; an action left
    // disabled would ignore its trigger.
    explicit Printing(int lines = 0)
    {
        app.InitInstance({});
        for (int line = 0; line < lines; ++line) {
            AppendLine(Document(), PatternFromValue(line));
        }
        Frame().UpdateCommandStates();
    }

    CMainFrame& Frame() { return app.MainFrame(); }
    CKestrunDoc& Document() { return app.Document(); }
    bool Enabled(int command) { return Frame().Action(command)->isEnabled(); }
    // Runs the command synchronously, including any modal dialog it opens. A disabled action does
    // nothing, which is why the tests that print start with at least one line.
    void Trigger(int command) { Frame().Action(command)->trigger(); }
    QString PdfPath() const { return folder.PathOf("sheets.pdf"); }
    // A PDF that cannot be rendered gives an empty list, so the size comparison in the test fails
    // instead of the access to a sheet.
    std::vector<RenderedSheet> RenderedPdf() const
    {
        auto sheets = RenderPdf(PdfPath().toStdString(), folder.folder.Path());
        return sheets.value_or(std::vector<RenderedSheet>());
    }
    // The texts in the order they were shown. Comparing the whole list also proves that no further
    // message appeared.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& message : prompter.messages) {
            texts.append(message.text);
        }
        return texts;
    }
};

// An answer to the settings dialog: what to type into which edit and
// whether to press OK.
struct Typed {
    int edit;
    QString text;
};

// Sends single key presses rather than setting the text, so the edit can refuse a key as it would
// for a user. What stays may be shorter than what was typed: 2001 leaves 200 where the limit is
// 2000.
void TypeInto(QDialog& dialog, const Typed& typed)
{
    auto* edit = Control<QLineEdit>(dialog, typed.edit);
    edit->clear();
    QTest::keyClicks(edit, typed.text);
}

QAbstractButton& ButtonOf(QDialog& dialog, int id)
{
    return *Control<QAbstractButton>(dialog, id);
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once per row of the slot of the same
// name ending in _data. The class has no fields, so nothing is carried from one test to the next.
class PrintingTest final : public QObject
{
    Q_OBJECT

private slots:
    void printingIsEnabledWithLinesWhileNoJobWritesThem()
    {
        Printing printing;
        QVERIFY(!printing.Enabled(id::MarkSheetPrint));
        QVERIFY(!printing.Enabled(id::MarkSheetPreview));
        // The settings need no lines, unlike the two commands that put sheets out.
        QVERIFY(printing.Enabled(id::PrintSetting));

        AppendLine(printing.Document(), PatternFromValue(1234));
        printing.Frame().UpdateCommandStates();
        QVERIFY(printing.Enabled(id::MarkSheetPrint));
        QVERIFY(printing.Enabled(id::MarkSheetPreview));

        // A box creation with K-reduction over the full grid writes the
        // lines for a while.
        CKestrunView& view = printing.app.View();
        // The ids of the 40 cells follow one another from FirstDigitCheck.
        for (int cell = 0; cell < 40; ++cell) {
            Control<QAbstractButton>(view, id::FirstDigitCheck + cell)->click();
        }
        Control<QAbstractButton>(view, id::BoxRadio)->click();
        Control<QAbstractButton>(view, id::KReductionBoxCheck)->click();
        Control<QAbstractButton>(view, id::CreatePatternsButton)->click();
        // Without a job still pending here, the two checks below would not test the blocking.
        QVERIFY(view.IsJobPending());
        printing.Frame().UpdateCommandStates();
        QVERIFY(!printing.Enabled(id::MarkSheetPrint));
        QVERIFY(!printing.Enabled(id::MarkSheetPreview));
        // The wait keeps processing events, so the job can finish and report back to the view.
        QVERIFY(QTest::qWaitFor([&] { return !view.IsJobPending(); }, kJobTimeout));
        printing.Frame().UpdateCommandStates();
        QVERIFY(printing.Enabled(id::MarkSheetPrint));
    }

    void printingOffersEveryPageAndDrawsTheChosenOnes_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("upright") << 0;
        QTest::newRow("sideways") << 1;
    }

    // Pages 2 to 3 of a plan of 12 lines: only they are printed, each with
    // the marks and index of its own page where the layout puts them.
    void printingOffersEveryPageAndDrawsTheChosenOnes()
    {
        QFETCH(int, orientation);
        // Twelve lines at five slots a sheet make 5 + 5 + 2, so page 3 is a partly filled one.
        Printing printing(12);
        CKestrunDoc& doc = printing.Document();
        EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = orientation; });
        EditPrintSettings(doc, [&](PrintSettings& print) { print.printMultiple = 1; });
        EditPrintSettings(doc, [&](PrintSettings& print) { print.multipleCount = 4; });
        printing.prompter.printToPdf = printing.PdfPath();
        printing.prompter.printPages = std::pair{2, 3};
        printing.Trigger(id::MarkSheetPrint);

        // One entry means the print dialog was asked once; its value is the last page of the whole
        // plan, not of the chosen range.
        QCOMPARE(printing.prompter.offeredLastPages, std::vector<int>{3});
        QVERIFY(printing.prompter.messages.empty());
        const std::vector<RenderedSheet> sheets = printing.RenderedPdf();
        // A failed comparison leaves the test at once, so the indexing below stays within the
        // list.
        QCOMPARE(sheets.size(), std::size_t{2});
        for (int page = 2; page <= 3; ++page) {
            const MarkSheetPage layout = LayoutMarkSheetPage(doc, page).value();
            // The PDF holds just the chosen pages, so page 2 of the plan is its sheet 0.
            const RenderedSheet& sheet = sheets[static_cast<std::size_t>(page - 2)];
            // The checks complement each other: the marks are where the layout has them, there is
            // no ink elsewhere, and each index text left some ink in its area. The shapes of the
            // characters are not compared.
            QVERIFY(MisplacedMarks(sheet, layout).empty());
            QCOMPARE(StrayInk(sheet, layout, orientation), 0);
            for (const IndexText& text : layout.index) {
                QVERIFY(sheet.InkBounds(IndexTextArea(text, orientation)).has_value());
            }
        }
    }

    void cancelledDialogPrintsNothing()
    {
        Printing printing(3);
        // No PDF path was given to the prompter, which makes it answer the print dialog as
        // cancelled.
        printing.Trigger(id::MarkSheetPrint);
        QCOMPARE(printing.prompter.printerQuestions, 1);
        QVERIFY(printing.prompter.messages.empty());
        QVERIFY(!QFile::exists(printing.PdfPath()));
    }

    void jobThatCannotStartIsReported()
    {
        Printing printing(3);
        // The folder "missing" is never created, so the output file cannot be opened.
        printing.prompter.printToPdf = printing.folder.PathOf("missing/sheets.pdf");
        printing.Trigger(id::MarkSheetPrint);
        QCOMPARE(printing.Messages(), QStringList{Utf8("エラーが発生しました。")});
        QCOMPARE(printing.prompter.messages.front().icon, MessageIcon::Warning);
    }

    // A plan whose settings would put marks off the sheet never reaches the
    // print dialog.
    void settingsOffTheSheetAreRefusedBeforeTheDialog()
    {
        Printing printing(3);
        // One past the bound of 2000. It is set on the document directly because the settings
        // dialog would not let it be typed.
        EditPrintSettings(printing.Document(), [&](PrintSettings& print) { print.offsetX = 2001; });
        printing.prompter.printToPdf = printing.PdfPath();
        printing.Trigger(id::MarkSheetPrint);
        QCOMPARE(printing.prompter.printerQuestions, 0);
        QCOMPARE(printing.Messages(), QStringList{Utf8("印刷設定が範囲外のため印刷できません。")});
    }

    // The preview shows every sheet; its print button goes on to the print
    // dialog, and printing from there draws no grid.
    void previewShowsEverySheetAndPrintsThroughTheDialog()
    {
        Printing printing(12);
        printing.prompter.printToPdf = printing.PdfPath();
        int previewPages = 0;
        // The answer ends the preview with the result PrintChosen instead of clicking the button.
        // The cast to a reference throws if some other dialog opened, and a page count left at 0
        // shows that none did.
        AnswerModalDialog(*printing.app.View().window(), [&](QDialog& dialog) {
            auto& preview = dynamic_cast<MarkSheetPreview&>(dialog);
            previewPages = preview.PreviewWidget().pageCount();
            preview.done(MarkSheetPreview::PrintChosen);
        });
        printing.Trigger(id::MarkSheetPreview);
        QCOMPARE(previewPages, 3);
        QCOMPARE(printing.prompter.offeredLastPages, std::vector<int>{3});
        const std::vector<RenderedSheet> sheets = printing.RenderedPdf();
        QCOMPARE(sheets.size(), std::size_t{3});
        // The grid would count as stray ink, so zero proves that it stayed in the preview.
        QCOMPARE(StrayInk(sheets[0], LayoutMarkSheetPage(printing.Document(), 1).value(), 0), 0);
    }

    // Behind the marks every place a mark can take shows faintly; the marks
    // stay black over it.
    void previewGridShowsFaintlyBehindTheMarks()
    {
        CKestrunDoc doc;
        AppendLine(doc, PatternFromValue(0));
        EditPrintSettings(doc, [&](PrintSettings& print) { print.sheetOrientation = 1; });
        const MarkSheetPage page = LayoutMarkSheetPage(doc, 1).value();
        // 210 by 297 mm, an upright A4 sheet. At this resolution a layout unit is one pixel, so
        // layout coordinates can be used as pixel positions.
        QImage image(2100, 2970, QImage::Format_RGB32);
        constexpr int kDotsPerMetre = 10000; // one pixel per 0.1 mm
        image.setDotsPerMeterX(kDotsPerMetre);
        image.setDotsPerMeterY(kDotsPerMetre);
        image.fill(Qt::white);
        const std::vector<MarkRect> grid = MarkSheetGrid(Game::Numbers4, 1);
        QPainter painter(&image);
        PaintMarkSheetPage(painter, page, MarkSheetIndexFont(doc), grid);
        painter.end();
        // Digit 0 of the thousands (a mark) and digit 9 of the ones of slot 4
        // (grid only), at their centres.
        QCOMPARE(qGray(image.pixel(375, 170)), 0);
        // A slot takes 43 places, its digits first with ten per position: 4 * 43 + 3 * 10 + 9 =
        // 211.
        const MarkRect& lastDigit = grid[4 * 43 + 3 * 10 + 9];
        // Layout y runs from 0 at the top edge to negative values further down, while image y
        // grows downwards, hence the minus sign.
        const int gray = qGray(
            image.pixel((lastDigit.left + lastDigit.right) / 2, -(lastDigit.top + lastDigit.bottom) / 2));
        // Light enough to stand back from the black marks, dark enough to differ from the paper.
        // The value is printed on failure.
        QVERIFY2(gray > 180 && gray < 250, qPrintable(QString::number(gray)));
        // Between the places the paper stays white.
        QCOMPARE(qGray(image.pixel(390, 170)), 255);
    }

    void settingsAcceptTheirBoundsAndGoToPlanAndStore()
    {
        Printing printing(1);
        // Adding the line may have marked the plan as modified; cleared here, the flag checked
        // below can come only from OK.
        printing.Document().SetModifiedFlag(false);
        AnswerModalDialog(*printing.app.View().window(), [](QDialog& dialog) {
            ButtonOf(dialog, LandscapeRadio).click();
            // The four numbers take one end of each range: the lowest x offset, the highest y
            // offset, the highest multiple count and the lowest continuation count.
            TypeInto(dialog, {OffsetXEdit, QStringLiteral("-2000")});
            TypeInto(dialog, {OffsetYEdit, QStringLiteral("3000")});
            ButtonOf(dialog, PrintMultipleCheck).click();
            TypeInto(dialog, {MultipleCountEdit, QStringLiteral("10")});
            TypeInto(dialog, {ContinuationCountEdit, QStringLiteral("2")});
            ButtonOf(dialog, PrintIndexCheck).click();
            ButtonOf(dialog, id::Ok).click();
        });
        printing.Trigger(id::PrintSetting);
        const PrintSettings expected{-2000, 3000, 1, 1, 0, 10, 2, 0};
        QVERIFY(printing.prompter.messages.empty());
        QCOMPARE(printing.Document().StoredPrintSettings(), expected);
        QVERIFY(printing.Document().IsModified());
        // A new store object reads the file again, so this proves the settings reached the disk.
        QCOMPARE(SettingsStore(printing.folder.SettingsPath()).ReadPrintSettings(), expected);
        // File New takes them; an opened plan keeps its own.
        printing.prompter.answers = {MessageAnswer::No};
        QVERIFY(printing.app.Documents().NewDocument());
        QCOMPARE(printing.Document().StoredPrintSettings(), expected);
        const QString saved = printing.folder.SavePlan("own.krn", "1");
        QVERIFY(printing.app.Documents().OpenDocumentFile(saved));
        QCOMPARE(printing.Document().StoredPrintSettings(), PrintSettings{});
    }

    // テスト印刷 prints the test page on the settings as typed; the plan keeps
    // its own until OK.
    void testPagePrintsTheZeroLineAndRulersOnTheTypedSettings()
    {
        // Seven lines would fill two sheets, so the single page offered below shows that the plan
        // itself is not printed.
        Printing printing(7);
        printing.prompter.printToPdf = printing.PdfPath();
        AnswerModalDialog(*printing.app.View().window(), [](QDialog& dialog) {
            TypeInto(dialog, {OffsetXEdit, QStringLiteral("12")});
            // The page is printed while the settings dialog is still open; Cancel then drops the
            // typed offset.
            ButtonOf(dialog, TestPageButton).click();
            ButtonOf(dialog, id::Cancel).click();
        });
        printing.Trigger(id::PrintSetting);
        QVERIFY(printing.prompter.messages.empty());
        QCOMPARE(printing.prompter.offeredLastPages, std::vector<int>{1});
        QCOMPARE(printing.Document().PrintOffsetX(), 0);
        // The expected layout comes from a copy with the typed offset, since the plan must still
        // have 0.
        CKestrunDoc typed = printing.Document();
        EditPrintSettings(typed, [&](PrintSettings& print) { print.offsetX = 12; });
        MarkSheetPage line = LayoutTestPage(typed).value();
        // The ticks are too thin to be solid marks at this resolution: the
        // line's five marks are checked as marks, the rulers as ink.
        line.marks.resize(5);
        const std::vector<RenderedSheet> sheets = printing.RenderedPdf();
        QCOMPARE(sheets.size(), std::size_t{1});
        QVERIFY(MisplacedMarks(sheets[0], line).empty());
        // A strip along the top edge, then one along the left edge. Both start 100 units from the
        // corner and do not overlap, so the ink of one ruler cannot pass for the other.
        QVERIFY(sheets[0].InkBounds(MarkRect{100, 0, 2000, -60}).has_value());
        QVERIFY(sheets[0].InkBounds(MarkRect{0, -100, 60, -2000}).has_value());
    }

    // Input that can be typed but not accepted. A lone minus sign may begin a negative number and
    // a 1 may begin 10, so these can be refused only at OK. For the letter it makes no difference
    // whether the edit takes it or stays empty: there is no integer either way.
    void settingsOutOfRangeKeepTheDialogOpen_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notInteger = Utf8("整数を入力してください。\n");
        const QString counts = Utf8("2 から 10 までの整数を入力してください。\n");
        QTest::newRow("x sign alone")
            << OffsetXEdit << QStringLiteral("-") << notInteger + Utf8("左右の印刷位置: -2,000〜2,000");
        QTest::newRow("y text") << OffsetYEdit << QStringLiteral("a")
                                << notInteger + Utf8("上下の印刷位置: -3,000〜3,000");
        QTest::newRow("multiple 1") << MultipleCountEdit << QStringLiteral("1")
                                    << counts + Utf8("各口数: 2〜10");
        QTest::newRow("continuation 1")
            << ContinuationCountEdit << QStringLiteral("1") << counts + Utf8("継続回数: 2〜10");
    }

    void settingsOutOfRangeKeepTheDialogOpen()
    {
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Printing printing(1);
        printing.Document().SetModifiedFlag(false);
        bool keptOpen = false;
        bool focused = false;
        AnswerModalDialog(*printing.app.View().window(), [&](QDialog& dialog) {
            TypeInto(dialog, {edit, typed});
            ButtonOf(dialog, id::Ok).click();
            // Read inside the answer, while the dialog's loop is still running. The focus must be
            // back on the faulty edit so that the user can correct it.
            keptOpen = dialog.isVisible();
            focused = dialog.focusWidget() == FindControl(dialog, edit);
            // Ends the dialog that OK left open; otherwise the trigger below would not return.
            dialog.reject();
        });
        printing.Trigger(id::PrintSetting);
        QCOMPARE(printing.Messages(), QStringList{message});
        QVERIFY(keptOpen);
        QVERIFY(focused);
        QCOMPARE(printing.Document().StoredPrintSettings(), PrintSettings{});
        QVERIFY(!printing.Document().IsModified());
    }

    // The text kept is what remains once the key that would leave the range is refused: 25 stops
    // at 2 because 25 is above 10. For 11 a 1 remains, below the minimum but still a possible
    // start of 10.
    void settingsStopAtTheirRange_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("upDown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("x 2001") << OffsetXEdit << OffsetXUpDown << QStringLiteral("2001")
                                << QStringLiteral("200") << -2000 << 2000;
        QTest::newRow("x -2001") << OffsetXEdit << OffsetXUpDown << QStringLiteral("-2001")
                                 << QStringLiteral("-200") << -2000 << 2000;
        QTest::newRow("y 3001") << OffsetYEdit << OffsetYUpDown << QStringLiteral("3001")
                                << QStringLiteral("300") << -3000 << 3000;
        QTest::newRow("multiple 25") << MultipleCountEdit << MultipleCountUpDown << QStringLiteral("25")
                                     << QStringLiteral("2") << 2 << 10;
        QTest::newRow("continuation 11") << ContinuationCountEdit << ContinuationCountUpDown
                                         << QStringLiteral("11") << QStringLiteral("1") << 2 << 10;
    }

    // What OK would refuse cannot be typed, and the arrows end where the
    // check does.
    void settingsStopAtTheirRange()
    {
        QFETCH(int, edit);
        QFETCH(int, upDown);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        Printing printing(1);
        QString shown;
        std::pair<int, int> arrows;
        AnswerModalDialog(*printing.app.View().window(), [&](QDialog& dialog) {
            TypeInto(dialog, {edit, typed});
            shown = Control<QLineEdit>(dialog, edit)->text();
            const auto* arrowsControl = Control<UpDownControl>(dialog, upDown);
            arrows = {arrowsControl->Minimum(), arrowsControl->Maximum()};
            dialog.reject();
        });
        printing.Trigger(id::PrintSetting);
        QCOMPARE(shown, kept);
        // A wider arrow range would let the user step to a value that OK refuses.
        QCOMPARE(arrows, std::pair(minimum, maximum));
        QVERIFY(printing.Messages().isEmpty());
    }

    // The pitch adjustments have no control: they pass through OK and only
    // "デフォルトに戻す" zeroes them, which alone keeps nothing until OK.
    void pitchAdjustmentsPassThroughUnlessReset()
    {
        Printing printing(1);
        CKestrunDoc& doc = printing.Document();
        // Both adjustments are set together, so each call passes the current value of the other.
        // Afterwards the position adjustment is 5 and the digit adjustment -7.
        doc.SetPitchAdjusts(5, doc.DigitPitchAdjust());
        doc.SetPitchAdjusts(doc.PositionPitchAdjust(), -7);
        EditPrintSettings(doc, [&](PrintSettings& print) { print.offsetX = 40; });
        doc.SetModifiedFlag(false);
        QWidget& window = *printing.app.View().window();

        // First of three rounds on the same plan: reset then Cancel, plain OK, reset then OK.
        AnswerModalDialog(window, [](QDialog& dialog) {
            ButtonOf(dialog, DefaultsButton).click();
            ButtonOf(dialog, id::Cancel).click();
        });
        printing.Trigger(id::PrintSetting);
        QCOMPARE(doc.PositionPitchAdjust(), 5);
        QCOMPARE(doc.PrintOffsetX(), 40);
        QVERIFY(!doc.IsModified());
        // Nothing has been confirmed so far, so the settings file must not exist yet.
        QVERIFY(!QFile::exists(printing.folder.SettingsPath()));

        AnswerModalDialog(window, [](QDialog& dialog) { ButtonOf(dialog, id::Ok).click(); });
        printing.Trigger(id::PrintSetting);
        QCOMPARE(doc.PositionPitchAdjust(), 5);
        QCOMPARE(doc.DigitPitchAdjust(), -7);
        QCOMPARE(doc.PrintOffsetX(), 40);
        // OK marks the plan as modified even though no control was changed.
        QVERIFY(doc.IsModified());

        QString shownOffset;
        AnswerModalDialog(window, [&](QDialog& dialog) {
            ButtonOf(dialog, DefaultsButton).click();
            // Read between the reset and OK: the controls show the defaults at once, before the
            // plan takes them.
            shownOffset = Control<QLineEdit>(dialog, OffsetXEdit)->text();
            ButtonOf(dialog, id::Ok).click();
        });
        printing.Trigger(id::PrintSetting);
        QCOMPARE(shownOffset, QStringLiteral("0"));
        QCOMPARE(doc.PositionPitchAdjust(), 0);
        QCOMPARE(doc.DigitPitchAdjust(), 0);
        // Comparing the whole structure covers the settings that are not checked one by one above.
        QCOMPARE(doc.StoredPrintSettings(), PrintSettings{});
    }
};

KESTRUN_WINDOW_TEST(PrintingTest);

} // namespace kestrun

#include "PrintingTest.moc"
