#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

#include "JobDialogHarness.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "database/HistoryImport.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/payouts/PayoutTrendsDialog.h"

namespace kestrun {
namespace {

using namespace id::payoutTrends;

// Straight: 1,008,000 yen shared by the 5,040 シングル lines at draw 1
// (200 yen a line), 432,000 by the 4,320 ダブル lines at draw 2 (100 yen a
// line); every line of 10,000 averages 144 yen over both. Draw 3 has no
// prizes stored.
const char* const kHistory = "draw_no,draw_date,winning_number,"
                             "straight_payout,box_payout,set_straight_payout,set_box_payout\n"
                             "1,2001-01-01,1234,1008000,37500,468700,18700\n"
                             "2,2001-01-02,1123,432000,40000,520000,20000\n"
                             "3,2001-01-03,5678,,,,\n";

// ミニ: 9,000 and 10,000 yen shared by the 100 numbers of the last two
// digits; draw 3 has every prize but ミニ's.
const char* const kNumbers3History =
    "draw_no,draw_date,winning_number,straight_payout,box_payout,set_straight_payout,set_box_payout,"
    "mini_payout\n"
    "1,2001-01-01,019,90000,15000,52000,7500,9000\n"
    "2,2001-01-02,910,100000,16000,58000,8000,10000\n"
    "3,2001-01-03,123,90000,15000,52000,7500,\n";

struct PayoutTrendsWindow : JobDialogHarness<PayoutTrendsDialog> {
    explicit PayoutTrendsWindow(Game game = Game::Numbers4)
    {
        HistoryStore& history = session.History(game);
        [&] { QVERIFY(ImportHistory(history, game == Game::Numbers4 ? kHistory : kNumbers3History)); }();
        dialog = std::make_unique<PayoutTrendsDialog>(nullptr, prompter, history);
        dialog->show();
    }

    bool Show() const
    {
        Click(ShowButton);
        return WaitForTheJob();
    }
    QAbstractItemModel& Table() const
    {
        return *Control<QTableView>(*dialog, id::payoutTrends::Table)->model();
    }
    QString Label(int id) const { return Control<QLabel>(*dialog, id)->text(); }
    // The cells of the row of that play type and kind, from 口数 on.
    QStringList Row(const QString& playType, const QString& kind) const
    {
        QAbstractItemModel& table = Table();
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.index(row, 0).data().toString() == playType &&
                table.index(row, 1).data().toString() == kind) {
                QStringList cells;
                for (int column = 2; column < table.columnCount(); ++column) {
                    cells.append(table.index(row, column).data().toString());
                }
                return cells;
            }
        }
        return {};
    }
    QStringList PlayTypes() const
    {
        QStringList playTypes;
        for (int row = 0; row < Table().rowCount(); ++row) {
            const QString playType = Table().index(row, 0).data().toString();
            if (!playTypes.contains(playType)) {
                playTypes.append(playType);
            }
        }
        return playTypes;
    }
};

class PayoutTrendsDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    // Every stored draw at first; the note is there before anything is shown.
    void opensOnEveryStoredDrawWithTheNote()
    {
        PayoutTrendsWindow window;
        QCOMPARE(window.dialog->windowTitle(), Utf8("当せん金の傾向"));
        QCOMPARE(window.Text(FirstDrawEdit), QStringLiteral("1"));
        QCOMPARE(window.Text(LastDrawEdit), QStringLiteral("3"));
        QCOMPARE(window.Table().rowCount(), 0);
        QVERIFY(window.Label(Note).contains(Utf8("当せんする確率は変わりません")));
    }

    // The rates of the classes against a hand count, the draw without
    // prizes left out and counted.
    void showsTheReturnOfEachKindOverTheDrawsCounted()
    {
        PayoutTrendsWindow window;
        QVERIFY(window.Show());
        QVERIFY(window.prompter.messages.empty());
        QCOMPARE(window.PlayTypes(), Utf8List({"ストレート", "ボックス", "セット"}));
        QCOMPARE(window.Row(Utf8("ストレート"), Utf8("すべての数字")).mid(0, 2),
                 Utf8List({"10,000", "36.0%"}));
        QCOMPARE(window.Row(Utf8("ストレート"), Utf8("すべての数字")).last(), QString());
        const QStringList single = window.Row(Utf8("ストレート"), Utf8("シングル"));
        QCOMPARE(single.mid(0, 2), Utf8List({"5,040", "50.0%"}));
        QCOMPARE(single.last(), QStringLiteral("+14.0"));
        const QStringList pair = window.Row(Utf8("ストレート"), Utf8("ダブル"));
        QCOMPARE(pair.mid(0, 2), Utf8List({"4,320", "25.0%"}));
        QCOMPARE(pair.last(), QStringLiteral("-11.0"));
        QCOMPARE(
            window.Label(Summary).split(QLatin1Char('\n')),
            Utf8List(
                {"ナンバーズ4 第1回〜第3回",
                 "ストレート・ボックス・セット：賞金の分かる2回で計算（賞金の分からない1回は除きました）"}));
    }

    // The range typed is the range computed.
    void showsTheDrawsChosen()
    {
        PayoutTrendsWindow window;
        Control<QLineEdit>(*window.dialog, FirstDrawEdit)->setText(QStringLiteral("2"));
        QVERIFY(window.Show());
        QCOMPARE(window.Row(Utf8("ストレート"), Utf8("ダブル")).at(1), QStringLiteral("50.0%"));
        QVERIFY(window.Label(Summary).startsWith(Utf8("ナンバーズ4 第2回〜第3回\n")));
    }

    // No stored draw in the range: said, and the table stays as it was.
    void aRangeWithoutDrawsIsRefused()
    {
        PayoutTrendsWindow window;
        QVERIFY(window.Show());
        const int rows = window.Table().rowCount();
        Control<QLineEdit>(*window.dialog, FirstDrawEdit)->setText(QStringLiteral("10"));
        Control<QLineEdit>(*window.dialog, LastDrawEdit)->setText(QStringLiteral("20"));
        QVERIFY(window.Show());
        QCOMPARE(window.Messages(), Utf8List({"指定した範囲に保存された回がありません。"}));
        QCOMPARE(window.Table().rowCount(), rows);
    }

    // The title names the game; ミニ has its rows and its own count of
    // draws, and ナンバーズ3 has no ダブルダブル or オール.
    void numbers3ShowsItsOwnPlayTypesAndClasses()
    {
        PayoutTrendsWindow window(Game::Numbers3);
        QCOMPARE(window.dialog->windowTitle(), Utf8("当せん金の傾向 ナンバーズ3"));
        QVERIFY(window.Show());
        QCOMPARE(window.PlayTypes(), Utf8List({"ストレート", "ボックス", "セット", "ミニ"}));
        QCOMPARE(window.Row(Utf8("ミニ"), Utf8("すべての数字")).mid(0, 2), Utf8List({"100", "47.5%"}));
        QCOMPARE(window.Row(Utf8("ストレート"), Utf8("すべての数字")).first(), QStringLiteral("1,000"));
        QVERIFY(window.Row(Utf8("ストレート"), Utf8("ダブルダブル")).isEmpty());
        QVERIFY(window.Row(Utf8("ストレート"), Utf8("オール")).isEmpty());
        QCOMPARE(
            window.Label(Summary).split(QLatin1Char('\n')),
            Utf8List(
                {"ナンバーズ3 第1回〜第3回",
                 "ストレート・ボックス・セット：賞金の分かる3回で計算（賞金の分からない0回は除きました）",
                 "ミニ：賞金の分かる2回で計算（賞金の分からない1回は除きました）"}));
    }
};

} // namespace

KESTRUN_WINDOW_TEST(PayoutTrendsDialogTest);

} // namespace kestrun

#include "PayoutTrendsDialogTest.moc"
