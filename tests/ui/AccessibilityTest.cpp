#include <QAbstractButton>
#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QValueAxis>

#include <map>

#include "AccessibilityChecks.h"
#include "AnalysisWindowFixture.h"
#include "RecordingPrompter.h"
#include "TestApplication.h"
#include "WindowTestMain.h"
#include "WindowTour.h"
#include "platform/BusyPicture.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceIds.h"
#include "ui/BalanceChart.h"
#include "ui/ChartSummary.h"
#include "ui/MainFrame.h"
#include "ui/MainView.h"
#include "ui/analysis/charts/AnalysisChartsDialog.h"
#include "ui/analysis/charts/HeatMapPicture.h"

namespace kestrun {
namespace {

QString Findings(const QStringList& findings)
{
    return findings.join(QLatin1Char('\n'));
}

// Names, roles, the tab chain and the mnemonics of a window, on each page
// of its tabs; the controls a reader names go to the log.
QStringList AccessibilityFaults(QWidget& window, const QList<QRect>& panels = {})
{
    QList<QWidget*> named;
    QStringList spoken;
    QStringList faults;
    const auto checkShownPage = [&] {
        const QList<QWidget*> controls = ReachableControls(window);
        const QStringList names = SpokenControls(window);
        for (qsizetype k = 0; k < controls.size(); ++k) {
            if (!named.contains(controls[k])) {
                named.append(controls[k]);
                spoken.append(names[k]);
            }
        }
        faults += ControlsWithoutNameOrRole(window);
        faults += TabChainFaults(window, panels);
    };
    checkShownPage();
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int page = 1; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            checkShownPage();
        }
    }
    qInfo().noquote() << window.windowTitle() << spoken.size() << "named controls:" << spoken.join(u" | ");
    return faults + RepeatedMnemonics(window);
}

// Each finding goes to the log, which keeps them all where a failure's
// message is cut short.
void VerifyNone(const QStringList& findings)
{
    for (const QString& finding : findings) {
        qWarning().noquote() << finding;
    }
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 findings").arg(findings.size())));
}

QAccessibleInterface& ReaderOf(QObject& control)
{
    return *QAccessible::queryAccessibleInterface(&control);
}

} // namespace

class AccessibilityTest final : public QObject
{
    Q_OBJECT

private slots:
    // An unnamed button, a button reached before the field above it, a text
    // area that keeps Tab and a letter marked twice are found; the same
    // window put right is not faulted.
    void theChecksFindUnnamedControlsBrokenChainsAndRepeatedMnemonics()
    {
        QDialog window;
        window.setFixedSize(300, 200);
        auto* label = new QLabel(QStringLiteral("&Name"), &window);
        label->setGeometry(10, 10, 60, 20);
        auto* field = new QLineEdit(&window);
        field->setGeometry(80, 10, 100, 20);
        label->setBuddy(field);
        auto* notes = new QPlainTextEdit(&window);
        notes->setGeometry(10, 40, 170, 60);
        auto* buttons = new QGroupBox(QStringLiteral("Buttons"), &window);
        buttons->setGeometry(5, 100, 200, 45);
        auto* unnamed = new QPushButton(&window);
        unnamed->setGeometry(10, 110, 60, 24);
        auto* next = new QPushButton(QStringLiteral("&Next"), &window);
        next->setGeometry(80, 110, 60, 24);
        QWidget::setTabOrder(field, notes);
        QWidget::setTabOrder(notes, next);
        QWidget::setTabOrder(next, unnamed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString findings =
            Findings(ControlsWithoutNameOrRole(window) + TabChainFaults(window) + RepeatedMnemonics(window));
        for (const QString& expected :
             {QStringLiteral("QPushButton \"\"  (10,110 60x24): no name"),
              QStringLiteral("QPlainTextEdit \"\"  (10,40 170x60): Tab leaves the focus on it"),
              QStringLiteral("&N on both")}) {
            QVERIFY2(findings.contains(expected), qPrintable(findings));
        }

        notes->setTabChangesFocus(true);
        notes->setAccessibleName(QStringLiteral("Notes"));
        const QString order = Findings(TabChainFaults(window));
        QVERIFY2(order.contains(QStringLiteral("QPushButton \"\"  (10,110 60x24): reached after QPushButton "
                                               "\"&Next\"  (80,110 60x24), which it reads before")),
                 qPrintable(order));

        unnamed->setText(QStringLiteral("&OK"));
        QWidget::setTabOrder(notes, unnamed);
        QWidget::setTabOrder(unnamed, next);
        label->setText(QStringLiteral("N&ame"));
        const QStringList none =
            ControlsWithoutNameOrRole(window) + TabChainFaults(window) + RepeatedMnemonics(window);
        QVERIFY2(none.isEmpty(), qPrintable(Findings(none)));
    }

    // The digit grid's buttons are check boxes named by position and digit;
    // a reader's toggle ticks one, and the reader hears it ticked.
    void theDigitGridReadsAsCheckBoxesAReaderCanTick()
    {
        TestApplication form;
        form.app.InitInstance({});
        auto& button = *Control<QAbstractButton>(form.app.View(), id::FirstDigitCheck + 3);
        QAccessibleInterface& reader = ReaderOf(button);
        QCOMPARE(reader.role(), QAccessible::CheckBox);
        QCOMPARE(reader.text(QAccessible::Name), QStringLiteral("千の位 3"));
        QCOMPARE(ReaderOf(*Control<QAbstractButton>(form.app.View(), id::FirstDigitCheck + 27))
                     .text(QAccessible::Name),
                 QStringLiteral("十の位 7"));
        QVERIFY(!reader.state().checked);
        QAccessibleActionInterface* actions = reader.actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(button.isChecked());
        QVERIFY(reader.state().checked);
    }

    // The heat map reads as a table of its 40 rates, a row per position; the
    // cell the last prediction picked says so, and the map's description
    // names the highest and lowest rate. Without a map there are no cells.
    void theHeatMapReadsAsATableOfItsRates()
    {
        QWidget window;
        auto* picture = new HeatMapPicture(&window);
        AppearanceHeatMap map;
        for (std::size_t cell = 0; cell < map.rates.size(); ++cell) {
            map.rates[cell] = 10.0 + static_cast<double>((cell * 7) % 40) / 4; // highest at 17, lowest at 0
        }
        map.lowest = 10.0;
        map.highest = 19.75;
        picture->SetMap(map, {25});
        QAccessibleInterface& reader = ReaderOf(*picture);
        QCOMPARE(reader.role(), QAccessible::Table);
        QAccessibleTableInterface* table = reader.tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 10);
        QCOMPARE(reader.childCount(), 40);
        QCOMPARE(table->rowDescription(2), QStringLiteral("十の位"));
        QCOMPARE(table->cellAt(2, 5)->text(QAccessible::Name),
                 QStringLiteral("十の位 5：13.75%（前回の数字予想で選んだ数字）"));
        QCOMPARE(table->cellAt(0, 3)->text(QAccessible::Name), QStringLiteral("千の位 3：15.25%"));
        QCOMPARE(table->cellAt(0, 3)->tableCellInterface()->columnIndex(), 3);
        QCOMPARE(reader.indexOfChild(table->cellAt(3, 9)), 39);
        QCOMPARE(reader.text(QAccessible::Description),
                 QStringLiteral("位ごと数字ごとの出現率。最高 百の位 7 19.75%、最低 千の位 0 10.00%"));

        picture->SetMap(std::nullopt, {});
        QCOMPARE(reader.childCount(), 0);
        QCOMPARE(table->cellAt(0, 0), nullptr);
    }

    // A chart is described by its values' axis and each series' highest and
    // lowest value with where it stands; a level line by its name alone.
    void aChartIsDescribedByItsHighestAndLowestValues()
    {
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("収支"));
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("買い方"));
        line->append({QPointF(101, 500), QPointF(102, -1200), QPointF(103, 2500.5), QPointF(104, 0)});
        auto* level = new QLineSeries;
        level->setName(QStringLiteral("平均 450.00"));
        level->append({QPointF(101, 450), QPointF(104, 450)});
        auto* bars = new QBarSeries;
        auto* set = new QBarSet(QStringLiteral("千の位"));
        set->append({4, 9, 1});
        bars->append(set);
        chart->addSeries(line);
        chart->addSeries(level);
        chart->addSeries(bars);
        auto* across = new QBarCategoryAxis;
        across->append({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
        across->setTitleText(QStringLiteral("数字"));
        auto* up = new QValueAxis;
        up->setTitleText(QStringLiteral("金額（円）"));
        chart->addAxis(across, Qt::AlignBottom);
        chart->addAxis(up, Qt::AlignLeft);
        InstallChartReader();
        QChartView view(chart); // owns it
        DescribeChart(view);
        QCOMPARE(view.accessibleName(), QStringLiteral("収支"));
        QCOMPARE(
            view.accessibleDescription(),
            QStringLiteral("縦軸 金額（円）。買い方：最高 2,500.50（数字 103）、最低 -1,200（数字 102）。"
                           "平均 450.00。千の位：最高 9（数字 1）、最低 1（数字 2）"));

        // Its values as a table: a column per series, a row per point or
        // category, a cell past a series' end empty.
        QAccessibleInterface& reader = ReaderOf(view);
        QCOMPARE(reader.role(), QAccessible::Chart);
        QAccessibleTableInterface* table = reader.tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnDescription(2), QStringLiteral("千の位"));
        QCOMPARE(table->rowDescription(1), QStringLiteral("数字 1"));
        QCOMPARE(table->rowDescription(3), QStringLiteral("数字 104"));
        QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("買い方 数字 2：2,500.50"));
        QCOMPARE(table->cellAt(1, 2)->text(QAccessible::Value), QStringLiteral("9"));
        QCOMPARE(table->cellAt(3, 2)->text(QAccessible::Name), QString());
        QCOMPARE(reader.text(QAccessible::Name), QStringLiteral("収支"));

        // It follows the chart: a series removed is a column gone.
        chart->removeSeries(bars);
        delete bars;
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->cellAt(3, 2), nullptr);

        // The program's own chart views read so too.
        BalanceChart balance(nullptr);
        QCOMPARE(ReaderOf(balance).role(), QAccessible::Chart);
        QVERIFY(ReaderOf(balance).tableInterface() != nullptr);
        RecordingPrompter prompter;
        AnalysisChartsDialog charts(nullptr, prompter);
        for (QChartView* chartView : charts.findChildren<QChartView*>()) {
            QVERIFY(ReaderOf(*chartView).tableInterface() != nullptr);
        }
    }

    // A toolbar button says its command's name, without the menu's
    // mnemonic, shortcut or dots.
    void toolbarButtonsSayTheirCommandsName()
    {
        TestApplication form;
        form.app.InitInstance({});
        CMainFrame& frame = form.app.MainFrame();
        const std::map<int, QString> expected{{id::FileNew, QStringLiteral("新規作成")},
                                              {id::FileSave, QStringLiteral("上書き保存")},
                                              {id::FileOpen, QStringLiteral("開く")},
                                              {id::ResultDownload, QStringLiteral("抽選結果のダウンロード")}};
        for (const auto& [command, name] : expected) {
            QWidget* button = frame.findChild<QToolBar*>()->widgetForAction(frame.Action(command));
            QVERIFY(button != nullptr);
            QCOMPARE(ReaderOf(*button).text(QAccessible::Name), name);
        }
    }

    // The busy picture says in words whether a job runs and for how long.
    void theBusyPictureSaysWhetherAJobRuns()
    {
        QLabel label;
        BusyPicture busy(label);
        QCOMPARE(label.accessibleName(), QStringLiteral("処理状況"));
        QCOMPARE(label.accessibleDescription(), QStringLiteral("待機中"));
        busy.Advance();
        busy.Advance();
        QCOMPARE(label.accessibleDescription(), QStringLiteral("処理中（2秒）"));
        busy.Reset();
        QCOMPARE(label.accessibleDescription(), QStringLiteral("待機中"));
    }

    // Every window as the program opens it over an analysed history with a
    // full plan, and the main frame.
    void everyWindowNamesItsControlsAndWalksByTab()
    {
        AnalysisWindow analysis(NumberedDraws(120));
        CMainFrame& frame = analysis.Frame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(CreateEveryNumber(analysis.View()));
        const QStringList faults = FaultsOfEveryWindow(
            analysis.shell.app, QStringLiteral("1"),
            [](QWidget& window) { return AccessibilityFaults(window); }, Closing::ByEscape);
        VerifyNone(faults);
        if (QTest::currentTestFailed()) {
            return;
        }

        CKestrunView& view = analysis.View();
        const auto panelsOnFrame = [&] {
            QList<QRect> panels;
            for (const CKestrunView::Panel& panel : view.Panels()) {
                panels.append(panel.outline.translated(view.mapTo(&frame, QPoint(0, 0))));
            }
            return panels;
        };
        VerifyNone(AccessibilityFaults(frame, panelsOnFrame()));
        // The form of ナンバーズ3 as the game's menu shows it.
        analysis.shell.app.Document().SetModifiedFlag(false);
        frame.Action(id::GameNumbers3)->trigger();
        QCOMPARE(analysis.shell.app.Document().Game(), Game::Numbers3);
        VerifyNone(AccessibilityFaults(frame, panelsOnFrame()));
    }
};

KESTRUN_WINDOW_TEST(AccessibilityTest);

} // namespace kestrun

#include "AccessibilityTest.moc"
