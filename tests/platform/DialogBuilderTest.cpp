/*
 * Builds dialogs from their control templates and compares the widgets with what the templates ask
 * for: place and size in dialog units, widget class, styles, radio groups, up-downs and names for
 * accessibility. Each test that needs a dialog fills a fresh QWidget through BuildDialog and then
 * finds its controls by id or by widget type. Many use the main form; others use the analysis
 * dialog, six templates in turn, or a small template written in the test. The window is shown only
 * where a result depends on painting.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTest>

#include <set>

#include "WindowTestMain.h"
#include "platform/DialogBuilder.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

class DialogBuilderTest final : public QObject
{
    Q_OBJECT

private slots:
    void dialogUnitsScaleByAQuarterOfTheCharWidthAndAnEighthOfTheHeight()
    {
        const DialogUnits units(7, 12);
        // With a character 7 wide and 12 high, 404 * 7 / 4 = 707, 332 * 12 / 8 = 498 and 14 * 12 /
        // 8 = 21 are exact, while the width 26 * 7 / 4 = 45.5 rounds up to 46.
        QCOMPARE(units.ToPixels(404, 332, 26, 14), QRect(707, 498, 46, 21));
        QCOMPARE(units.ToPixelsX(1), 2); // 1.75 rounds up
        QCOMPARE(units.ToPixelsY(3), 5); // 4.5 rounds up
    }

    void theMainFormIsSizedAndEveryControlPlacedInDialogUnitsOfItsFont()
    {
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        // The units are taken from the template's font, so the expected pixels follow whatever
        // font the machine provides and no pixel count is fixed here.
        const DialogUnits units(DialogFont(MainFormTemplate()));
        QCOMPARE(form.size(), QSize(units.ToPixelsX(404), units.ToPixelsY(332)));
        std::set<int> seen;
        for (const ControlTemplate& control : MainFormTemplate().controls) {
            // Several controls may share id::Static, so it can be neither unique nor looked up.
            if (control.id == id::Static) {
                continue;
            }
            // insert reports false for an id it has already seen; two controls with one id would
            // make a lookup by id ambiguous.
            QVERIFY2(seen.insert(control.id).second, qPrintable(QString::number(control.id)));
            QWidget* widget = FindControl(form, control.id);
            QVERIFY2(widget != nullptr, qPrintable(QString::number(control.id)));
            const QRect expected = units.ToPixels(control.x, control.y, control.width, control.height);
            // Corner, width and height are compared one by one because the height follows a looser
            // rule for texts.
            QCOMPARE(widget->geometry().topLeft(), expected.topLeft());
            QCOMPARE(widget->width(), expected.width());
            // Texts may grow to a full line of the font; nothing else changes height.
            if (control.kind == ControlKind::Text) {
                QVERIFY(widget->height() >= expected.height());
            } else {
                QCOMPARE(widget->height(), expected.height());
            }
        }
    }

    void eachKindOfControlBecomesItsWidget_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("className");
        QTest::newRow("rich edit 1000") << id::LinesTextBox << QStringLiteral("QPlainTextEdit");
        QTest::newRow("button 1001") << id::CreatePatternsButton << QStringLiteral("QPushButton");
        // A digit is a push button that stays down, not a QCheckBox, although its id ends in
        // Check.
        QTest::newRow("digit 1043") << id::LastDigitCheck << QStringLiteral("QPushButton");
        QTest::newRow("radio 1044") << id::StraightRadio << QStringLiteral("QRadioButton");
        QTest::newRow("check 1114") << id::KReductionBoxCheck << QStringLiteral("QCheckBox");
        QTest::newRow("edit 1112") << id::RandomThousandsCountEdit << QStringLiteral("QLineEdit");
        QTest::newRow("up-down 1115")
            << id::RandomThousandsUpDown << QStringLiteral("kestrun::UpDownControl");
        QTest::newRow("progress 1065") << id::ProgressBar << QStringLiteral("QProgressBar");
        QTest::newRow("picture 1070") << id::BusyPicture << QStringLiteral("QLabel");
    }

    void eachKindOfControlBecomesItsWidget()
    {
        QFETCH(int, id);
        QFETCH(QString, className);
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        // className gives the exact class with its namespace, while a cast would also accept a
        // derived class.
        QCOMPARE(QString::fromLatin1(FindControl(form, id)->metaObject()->className()), className);
    }

    void stylesReachTheWidgets()
    {
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        QVERIFY(Control<QPushButton>(form, id::FirstDigitCheck)->isCheckable());
        QVERIFY(Control<QLineEdit>(form, id::StatusEdit)->isReadOnly());
        QVERIFY(!Control<QLineEdit>(form, id::DrawNumberEdit)->isReadOnly());
        QVERIFY(Control<QPlainTextEdit>(form, id::LinesTextBox)->isReadOnly());
        QCOMPARE(Control<QProgressBar>(form, id::ProgressBar)->maximum(), 100);

        // Digits only: typing a letter into the draw number changes nothing.
        auto* drawNumber = Control<QLineEdit>(form, id::DrawNumberEdit);
        // The letter is dropped without ending the input: the 3 typed after it still arrives.
        QTest::keyClicks(drawNumber, QStringLiteral("12a3"));
        QCOMPARE(drawNumber->text(), QStringLiteral("123"));
    }

    void radioButtonsFormOneExclusiveGroupPerGroupStart()
    {
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        // Each run of radio buttons has a QButtonGroup of its own, and the pointers are compared
        // to tell which buttons belong together.
        QButtonGroup* playType = Control<QRadioButton>(form, id::StraightRadio)->group();
        QVERIFY(playType != nullptr);
        // ストレート, ボックス, セット and ナンバーズ3's ミニ.
        QCOMPARE(playType->buttons().size(), 4);
        QCOMPARE(Control<QRadioButton>(form, id::SetRadio)->group(), playType);
        QCOMPARE(Control<QRadioButton>(form, id::MiniRadio)->group(), playType);
        QButtonGroup* display = Control<QRadioButton>(form, id::LinesDisplayRadio)->group();
        QVERIFY(display != playType);
        QCOMPARE(display->buttons().size(), 2);

        // Qt treats ungrouped radio buttons under one parent as a single exclusive set. Without
        // separate groups, checking ResultDisplayRadio would clear BoxRadio.
        Control<QRadioButton>(form, id::BoxRadio)->setChecked(true);
        Control<QRadioButton>(form, id::ResultDisplayRadio)->setChecked(true);
        QVERIFY(Control<QRadioButton>(form, id::BoxRadio)->isChecked());
    }

    void anUpDownStepsItsBuddyWithinItsRange()
    {
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        auto* upDown = Control<UpDownControl>(form, id::RandomThousandsUpDown);
        auto* buddy = Control<QLineEdit>(form, id::RandomThousandsCountEdit);
        upDown->SetRange(0, 9);
        upDown->Step(1);
        QCOMPARE(buddy->text(), QStringLiteral("0")); // no number yet: the minimum
        buddy->setText(QStringLiteral("8"));
        // The first step goes from 8 to 9 and the second stays at 9, the maximum, instead of
        // wrapping round.
        upDown->Step(1);
        upDown->Step(1);
        QCOMPARE(buddy->text(), QStringLiteral("9"));
        // 9 - 20 = -11 lies below the range, so the step ends at the minimum 0.
        upDown->Step(-20);
        QCOMPARE(buddy->text(), QStringLiteral("0"));
    }

    void everyTemplateTextFitsItsControl_data()
    {
        QTest::addColumn<const DialogTemplate*>("dialogTemplate");
        // The rows hold addresses, not copies, so each function has to return a reference to a
        // template that still exists when its row runs.
        QTest::newRow("main form") << &MainFormTemplate();
        QTest::newRow("about box") << &AboutBoxTemplate();
        QTest::newRow("axis digits") << &AxisDigitDialogTemplate();
        QTest::newRow("results server") << &ResultsServerDialogTemplate();
        QTest::newRow("analysis") << &AnalysisDialogTemplate();
        QTest::newRow("draw table") << &DrawTableDialogTemplate();
    }

    // The stand-in font is wider than the templates' own; "セットストレート"
    // and "ダブルダブルは除外" were cut before their controls were narrowed.
    void everyTemplateTextFitsItsControl()
    {
        QFETCH(const DialogTemplate*, dialogTemplate);
        QWidget dialog;
        BuildDialog(*dialogTemplate, dialog);
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            // The width is measured in the label's own font, which may differ from the dialog's.
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (qobject_cast<const QCheckBox*>(button) != nullptr ||
                qobject_cast<const QRadioButton*>(button) != nullptr) {
                // The size hint of a check box or radio button includes its indicator and the gap
                // before the text, which the width of the text alone would miss.
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
            } else if (!button->isCheckable()) {
                // A push button loses its margin and frame on both sides, hence the factor 2: with
                // a margin of 4 and a frame of 2, a button 60 wide has 48 left for its text.
                // Checkable push buttons, such as the digits, are not measured.
                const int margins = 2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                                         button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
                QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <=
                             button->width() - margins,
                         qPrintable(button->text()));
            }
        }
    }

    void aReadOnlyEditNarrowsOnlyTheTextsThatWouldNotFit()
    {
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        auto* status = Control<QLineEdit>(form, id::StatusEdit);
        form.show();
        // repaint does nothing on a hidden widget, so the form has to be on screen before the
        // first text is set.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The control exchange writes with the signals blocked.
        const auto showStatus = [status](const char* text) {
            // No textChanged is sent while the blocker lives, so the narrowing cannot rely on that
            // signal.
            const QSignalBlocker blocker(status);
            status->setText(QString::fromUtf8(text));
            // repaint paints at once instead of waiting for the event loop, so the font can be
            // checked right after the call.
            status->repaint();
        };
        showStatus("数字を選択してください");
        QVERIFY(status->font().stretch() < QFont::Unstretched);
        // The text has the contents rectangle less a frame on both sides, and the narrowed text
        // must fit into that.
        const int textArea =
            status->contentsRect().width() - 2 * status->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        QVERIFY(QFontMetrics(status->font()).horizontalAdvance(status->text()) <= textArea);
        showStatus("接続中");
        // A short text brings back the full letter width, so the narrowing is worked out for each
        // text and does not carry over from the one before.
        QCOMPARE(status->font().stretch(), static_cast<int>(QFont::Unstretched));
    }

    // The original control sizes its buddy down and sits at its right end.
    void aRightAlignedUpDownSitsInsideItsBuddysRightEnd()
    {
        QWidget dialog;
        BuildDialog(AnalysisDialogTemplate(), dialog);
        const DialogUnits units(DialogFont(AnalysisDialogTemplate()));
        // These numbers repeat the edit's place in the analysis template, before the up-down takes
        // its 10 units from the right end.
        const QRect edit = units.ToPixels(282, 210, 36, 14);
        const int upDownWidth = units.ToPixelsX(10);
        const QWidget* upDown = FindControl(dialog, id::analysis::StartDrawUpDown);
        // QRect::right is the last column inside, hence the + 1. An edit at 100 that is 63 wide
        // ends at column 162; an up-down 18 wide then starts at 162 + 1 - 18 = 145, and the
        // narrowed edit, 45 wide, ends at 144, so the two touch without overlapping.
        QCOMPARE(upDown->geometry(),
                 QRect(edit.right() + 1 - upDownWidth, edit.top(), upDownWidth, edit.height()));
        QCOMPARE(FindControl(dialog, id::analysis::StartDrawEdit)->geometry(),
                 QRect(edit.topLeft(), QSize(edit.width() - upDownWidth, edit.height())));
    }

    // A field is named by its caption: a heading above it, else a text or a
    // check box before it, else a unit after it; a list by its heading or
    // its group. A text before the field is its buddy, a unit after it not.
    void aFieldIsNamedAfterItsCaption()
    {
        // A row gives id, kind, text, x, y, width and height in dialog units. The positions
        // matter, since they alone decide which caption belongs to a field: 千の位 stands above field
        // 2, 口 to the right of field 3, and 合計 to the left of field 5.
        static constexpr ControlTemplate kControls[] = {
            {id::Static, ControlKind::Text, "名前：", 4, 4, 30, 8},
            {1, ControlKind::Edit, "", 36, 2, 40, 12},
            {id::Static, ControlKind::Text, "千の位", 4, 20, 30, 8},
            {2, ControlKind::Edit, "", 4, 30, 20, 12},
            {id::Static, ControlKind::Text, "個", 26, 32, 10, 8},
            {3, ControlKind::Edit, "", 4, 50, 20, 12},
            {id::Static, ControlKind::Text, "口", 26, 52, 10, 8},
            {4, ControlKind::CheckBox, "合計", 4, 70, 30, 10},
            {5, ControlKind::Edit, "", 36, 69, 20, 12},
            {id::Static, ControlKind::Text, "～", 58, 71, 8, 8},
            {6, ControlKind::Edit, "", 68, 69, 20, 12},
            {id::Static, ControlKind::Text, "第", 4, 90, 8, 8},
            {7, ControlKind::Edit, "", 14, 88, 30, 12},
            {id::Static, ControlKind::GroupBox, "比較する買い方", 100, 4, 90, 90},
            {8, ControlKind::ListView, "", 106, 16, 80, 70},
        };
        const DialogTemplate form{0, "", 200, 110, "MS UI Gothic", 9, kControls};
        QWidget dialog;
        BuildDialog(form, dialog);
        // A name is not always the caption as written. 名前： loses its colon, 第 becomes 開催回, and the
        // field after ～ takes the name of the field before it with （上限） added. Field 2 keeps its
        // heading and ignores the unit 個 behind it.
        const QList<std::pair<int, QString>> expected{
            {1, QStringLiteral("名前")},
            {2, QStringLiteral("千の位")},
            {3, QStringLiteral("口")},
            {5, QStringLiteral("合計")},
            {6, QStringLiteral("合計（上限）")},
            {7, QStringLiteral("開催回")},
            {8, QStringLiteral("比較する買い方")},
        };
        for (const auto& [id, name] : expected) {
            QCOMPARE(FindControl(dialog, id)->accessibleName(), name);
        }
        // Fields 3, 5 and 8 must be missing here: the first has only a unit after it, and the
        // other two are named by a check box and a group box, which are not labels.
        QList<int> buddies;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                buddies.append(ControlIdOf(*label->buddy()));
            }
        }
        // The ids are collected in the order findChildren returns the labels, so sorting frees the
        // comparison from that order.
        std::ranges::sort(buddies);
        QCOMPARE(buddies, (QList<int>{1, 2, 6, 7}));
    }

    void aMissingIdentifierFindsNothing()
    {
        QWidget form;
        BuildDialog(MainFormTemplate(), form);
        // An id that no control carries gives null, which a caller can test before using the
        // result.
        QCOMPARE(FindControl(form, 4242), nullptr);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(DialogBuilderTest);

} // namespace kestrun

#include "DialogBuilderTest.moc"
