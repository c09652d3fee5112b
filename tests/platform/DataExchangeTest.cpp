/*
 * Moves values between plain variables and the controls of the main form, and checks both
 * directions: UpdateData(false) writes the variables to the controls, UpdateData(true) reads them
 * back. Each test builds its own BoundForm, changes one side, runs a transfer and looks at the
 * other side. Refusals are read from the recording prompter, which keeps the messages in a list.
 * The last test types into the fields instead, since their ranges already hold before a transfer.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <string>

#include "RecordingPrompter.h"
#include "WindowTestMain.h"
#include "core/text/Sjis.h"
#include "platform/DataExchange.h"
#include "platform/DialogBuilder.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// The main form with a few members bound the way its window binds them.
struct BoundForm {
    // The form has to be built first, because binding a number also sets the range of the up-down
    // beside its field. The order of the binds is the order of reading: drawNumber comes last, so
    // a number refused before it leaves it unread.
    BoundForm()
    {
        BuildDialog(MainFormTemplate(), form);
        exchange.BindCheck(id::FirstDigitCheck, digitZero);
        // The group is bound through its first button, and playType holds the position of the
        // checked one: 0 for StraightRadio, 1 for BoxRadio, 2 for SetRadio, -1 for none.
        exchange.BindRadio(id::StraightRadio, playType);
        exchange.BindInt(id::RandomThousandsCountEdit, randomCount, {"千の位のランダム個数", 0, 9});
        exchange.BindIntCheckedByWindow(id::ExtractCountEdit, lineCount, {"口数", 1, 10000});
        exchange.BindText(id::DrawNumberEdit, drawNumber);
    }

    // The lookup is dereferenced at once, so the id has to name a QLineEdit of this form.
    QLineEdit& Edit(int id) { return *Control<QLineEdit>(form, id); }

    QWidget form;
    RecordingPrompter prompter;
    // Members are built in the order they are declared, so form and prompter must stay above the
    // exchange that is handed both of them.
    DataExchange exchange{form, prompter};
    std::int32_t digitZero = 0;
    std::int32_t playType = 0;
    std::int32_t randomCount = 0;
    std::int32_t lineCount = 0;
    std::string drawNumber;
};

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without it. Q_OBJECT in a .cpp file also needs the moc include at the end,
// or the class does not link.
class DataExchangeTest final : public QObject
{
    Q_OBJECT

private slots:
    void writingShowsTheMembersAndReadingTakesThemBack()
    {
        BoundForm bound;
        bound.digitZero = 1;
        bound.playType = 2;
        bound.randomCount = 7;
        bound.lineCount = 10000;
        bound.drawNumber = Sjis("第1234");
        QVERIFY(bound.exchange.UpdateData(false));
        QVERIFY(Control<QAbstractButton>(bound.form, id::FirstDigitCheck)->isChecked());
        QVERIFY(Control<QAbstractButton>(bound.form, id::SetRadio)->isChecked());
        QCOMPARE(bound.Edit(id::RandomThousandsCountEdit).text(), QStringLiteral("7"));
        QCOMPARE(bound.Edit(id::DrawNumberEdit).text(), QStringLiteral("第1234"));

        // Every member is moved off its written value, so the comparisons below can pass only if
        // reading sets it again.
        bound.digitZero = 0;
        bound.playType = 0;
        bound.randomCount = 0;
        bound.lineCount = 0;
        bound.drawNumber.clear();
        QVERIFY(bound.exchange.UpdateData(true));
        QCOMPARE(bound.digitZero, 1);
        QCOMPARE(bound.playType, 2);
        QCOMPARE(bound.randomCount, 7);
        QCOMPARE(bound.lineCount, 10000);
        QCOMPARE(bound.drawNumber, Sjis("第1234"));
        QVERIFY(bound.prompter.messages.empty());
    }

    void writingRaisesNoChangeNotification()
    {
        BoundForm bound;
        QSignalSpy edited(&bound.Edit(id::DrawNumberEdit), &QLineEdit::textChanged);
        QSignalSpy toggled(Control<QAbstractButton>(bound.form, id::FirstDigitCheck),
                           &QAbstractButton::toggled);
        // BoxRadio is the button that playType = 1 checks, so it would report the change if the
        // write let signals through.
        QSignalSpy radio(Control<QAbstractButton>(bound.form, id::BoxRadio), &QAbstractButton::toggled);
        bound.digitZero = 1;
        bound.playType = 1;
        bound.drawNumber = "42";
        bound.exchange.UpdateData(false);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(toggled.count(), 0);
        QCOMPARE(radio.count(), 0);

        bound.Edit(id::DrawNumberEdit).setText(QStringLiteral("43")); // typing still notifies
        // Exactly one signal shows that the silence ends with the transfer.
        QCOMPARE(edited.count(), 1);
    }

    void aRadioGroupWithNoneCheckedReadsMinusOne()
    {
        BoundForm bound;
        bound.playType = -1;
        bound.exchange.UpdateData(false);
        // A value other than -1 goes in before reading, so the result cannot be left over from the
        // write.
        bound.playType = 1;
        // Both number fields need an integer, since an empty one would make UpdateData(true)
        // return false.
        bound.Edit(id::RandomThousandsCountEdit).setText(QStringLiteral("0"));
        bound.Edit(id::ExtractCountEdit).setText(QStringLiteral("0"));
        QVERIFY(bound.exchange.UpdateData(true));
        QCOMPARE(bound.playType, -1);
    }

    void aRejectedValueShowsTheStandardMessageAndKeepsTheDialog_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString notInteger = QStringLiteral("整数を入力してください。\n");
        const QString outOfRange = QStringLiteral("0 から 9 までの整数を入力してください。\n");
        // A message has two lines: the reason, then the caption of the field with its range.
        const QString random = QStringLiteral("千の位のランダム個数: 0〜9");
        QTest::newRow("empty") << id::RandomThousandsCountEdit << QString() << notInteger + random;
        // Leaving the range to the window does not let letters through: 1x is refused as a whole
        // although it starts with a digit. The limit 10000 appears with a thousands separator.
        QTest::newRow("letters") << id::ExtractCountEdit << QStringLiteral("1x")
                                 << notInteger + QStringLiteral("口数: 1〜10,000");
        QTest::newRow("above") << id::RandomThousandsCountEdit << QStringLiteral("10") << outOfRange + random;
        QTest::newRow("below") << id::RandomThousandsCountEdit << QStringLiteral("-1") << outOfRange + random;
    }

    void aRejectedValueShowsTheStandardMessageAndKeepsTheDialog()
    {
        // This local does not hide the namespace id: a name before :: is looked up only among
        // namespaces and types, so id::DrawNumberEdit still works below.
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, message);
        BoundForm bound;
        bound.form.show();
        // A widget gets the keyboard focus only in an active window, and the hasFocus check below
        // depends on it.
        QVERIFY(QTest::qWaitForWindowActive(&bound.form));
        bound.exchange.UpdateData(false);
        // setText is not held back by a validator as typing is, so even 10 or -1 gets into the
        // field and meets the check made on reading.
        bound.Edit(id).setText(text);
        bound.Edit(id::DrawNumberEdit).setText(QStringLiteral("77"));

        QVERIFY(!bound.exchange.UpdateData(true));
        QCOMPARE(bound.prompter.messages.size(), 1u);
        QCOMPARE(bound.prompter.messages[0].text, message);
        QCOMPARE(bound.prompter.messages[0].icon, MessageIcon::Warning);
        QVERIFY(bound.Edit(id).hasFocus());
        QCOMPARE(bound.drawNumber, std::string()); // bound after the rejected one: not read
    }

    // A range checked later by the window is only told, never enforced here.
    void aFieldCheckedByTheWindowTakesAnyInteger()
    {
        BoundForm bound;
        bound.exchange.UpdateData(false);
        // 0 lies below the bound minimum of 1.
        bound.Edit(id::ExtractCountEdit).setText(QStringLiteral("0"));
        QVERIFY(bound.exchange.UpdateData(true));
        QCOMPARE(bound.lineCount, 0);
        QVERIFY(bound.prompter.messages.empty());
    }

    // The up-down and the keyboard stop where the binding's check would
    // refuse, so no value is refused after the field took it.
    void theFieldTakesNothingPastItsRange()
    {
        BoundForm bound;
        QLineEdit& random = bound.Edit(id::RandomThousandsCountEdit);
        auto* upDown = Control<UpDownControl>(bound.form, id::RandomThousandsUpDown);
        QCOMPARE(upDown->Minimum(), 0);
        QCOMPARE(upDown->Maximum(), 9);
        random.clear();
        // The key 1 is taken; 2 would make 12, which is above 9, and is dropped.
        QTest::keyClicks(&random, QStringLiteral("12"));
        QCOMPARE(random.text(), QStringLiteral("1"));

        QLineEdit& count = bound.Edit(id::ExtractCountEdit);
        count.clear();
        // The first five keys make 10000, the very maximum, and the sixth is dropped. So typing is
        // limited even where reading leaves the range to the window.
        QTest::keyClicks(&count, QStringLiteral("100000"));
        QCOMPARE(count.text(), QStringLiteral("10000"));

        // A new range replaces the bound one in three places: the up-down, the typing (51 stops at
        // 5) and the message text.
        bound.exchange.SetRange(id::ExtractCountEdit, 1, 50);
        QCOMPARE(Control<UpDownControl>(bound.form, id::ExtractCountUpDown)->Maximum(), 50);
        count.clear();
        QTest::keyClicks(&count, QStringLiteral("51"));
        QCOMPARE(count.text(), QStringLiteral("5"));
        count.clear();
        // The random count still holds 1 and passes, so the refusal comes from the emptied count
        // field.
        QVERIFY(!bound.exchange.UpdateData(true));
        QCOMPARE(bound.prompter.messages.back().text,
                 QStringLiteral("整数を入力してください。\n口数: 1〜50"));
    }
};

} // namespace

KESTRUN_WINDOW_TEST(DataExchangeTest);

} // namespace kestrun

#include "DataExchangeTest.moc"
