#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

#include "AnalysisWindowFixture.h"
#include "Utf8Texts.h"
#include "WindowTestMain.h"
#include "analysis/ChartSeries.h"
#include "analysis/DatabaseAnalysis.h"
#include "analysis/PlayerRateMarks.h"
#include "database/HistoryImport.h"
#include "database/NoHistory.h"
#include "platform/PictureOutput.h"
#include "platform/SjisText.h"
#include "ui/analysis/charts/AnalysisChartsDialog.h"
#include "ui/analysis/charts/HeatMapPicture.h"
#include "ui/analysis/charts/PlayerStatisticsPage.h"

namespace kestrun {
namespace {

// The history the windows analyse: 150 draws from draw 1001 on.
constexpr int kDraws = 150;
constexpr int kFirstDraw = 1001;

CNumbersDataBase AnalysedHistory(int startDrawNumber)
{
    CNumbersDataBase db = NumberedDraws(kDraws, kFirstDraw);
    [&] { QVERIFY(AnalyseDatabase(db, startDrawNumber, [](int) {})); }();
    return db;
}

// The colour the picture shows around a point, away from any text.
QColor ColorAt(const QImage& image, QPointF point)
{
    return image.pixelColor(point.toPoint());
}

// The black frame of a predicted cell.
bool IsFrame(const QColor& color)
{
    return qGray(color.rgb()) < 20;
}

// The box of the pixels inside `area` that differ from `fill`: the text.
QRect InkBox(const QImage& image, const QRect& area, const QColor& fill)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != fill) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QList<qreal> BarValues(const QChartView& view, int set)
{
    auto* series = qobject_cast<QBarSeries*>(view.chart()->series().front());
    QList<qreal> values;
    for (int index = 0; index < series->barSets()[set]->count(); ++index) {
        values.append(series->barSets()[set]->at(index));
    }
    return values;
}

QList<QPointF> LinePoints(const QChartView& view, int series)
{
    const auto all = view.chart()->series();
    return series < all.size() ? qobject_cast<QLineSeries*>(all[series])->points() : QList<QPointF>();
}

// The application's analysis window with its charts window open.
struct ChartsWindow {
    ChartsWindow() : analysis(NumberedDraws(kDraws, kFirstDraw)) {}

    AnalysisChartsDialog* Open()
    {
        analysis.Button(id::analysis::ChartsButton).click();
        return analysis.window->Charts();
    }

    AnalysisWindow analysis;
};

// What the charts say while they have no analysis to show.
QString NoAnalysisNote(const AnalysisChartsDialog& window)
{
    const auto* note = qobject_cast<const QLabel*>(window.findChild<QStackedWidget*>()->currentWidget());
    return note != nullptr && note->isVisible() ? note->text() : QString();
}

class AnalysisChartsTest final : public QObject
{
    Q_OBJECT

private slots:
    // Without an analysis the charts say what to do: where there is no
    // history, how to import one, in the analysis's own words; else, analyse.
    void chartsWithoutAnAnalysisSayWhatToDo()
    {
        AnalysisWindow empty(CNumbersDataBase{});
        empty.Button(id::analysis::ChartsButton).click();
        QCOMPARE(NoAnalysisNote(*empty.window->Charts()), QString::fromUtf8(kNoHistoryText));
        ChartsWindow charts;
        QVERIFY(NoAnalysisNote(*charts.Open()).contains(Utf8("「分析」を押す")));
    }

    // The heat map fills a cell with the colour of its rate on the scale,
    // writes the rate in its middle, light text on dark cells, and frames
    // the predicted cells.
    void heatMapColoursCellsAndCentresTheirRates()
    {
        const CNumbersDataBase db = AnalysedHistory(kFirstDraw);
        const auto map = HeatMapOf(db);
        QVERIFY(map);
        const auto highest = static_cast<int>(std::ranges::max_element(map->rates) - map->rates.begin());
        const auto lowest = static_cast<int>(std::ranges::min_element(map->rates) - map->rates.begin());
        const int marked = highest == 0 ? 1 : 0;
        HeatMapPicture picture(nullptr);
        picture.resize(800, 400);
        picture.SetMap(map, {marked});

        const QImage image = WidgetPicture(picture);

        struct Case {
            int cell;
            QColor fill;
            QColor text;
        };
        for (const Case& shown : {Case{highest, HeatMapPicture::LevelColor(1.0), Qt::white},
                                  Case{lowest, HeatMapPicture::LevelColor(0.0), Qt::black}}) {
            const QRectF cell = picture.CellRect(shown.cell / 10, shown.cell % 10);
            QCOMPARE(ColorAt(image, cell.topLeft() + QPointF(4, 4)), shown.fill);
            const QRect ink = InkBox(image, cell.toRect().adjusted(3, 3, -3, -3), shown.fill);
            QVERIFY(!ink.isEmpty());
            QVERIFY(qAbs(ink.center().x() - cell.center().x()) <= 3);
            QVERIFY(qAbs(ink.center().y() - cell.center().y()) <= 3);
            QVERIFY(ink.width() < cell.width() && ink.height() < cell.height());
            // The darkest pixel of light text, or lightest of dark, is the text colour.
            bool textColourFound = false;
            for (int x = ink.left(); x <= ink.right(); ++x) {
                for (int y = ink.top(); y <= ink.bottom(); ++y) {
                    textColourFound = textColourFound || image.pixelColor(x, y) == shown.text;
                }
            }
            QVERIFY(textColourFound);
        }
        const QRectF framed = picture.CellRect(0, marked);
        QVERIFY(IsFrame(ColorAt(image, framed.topLeft() + QPointF(3, framed.height() / 2))));
        const QRectF plain = picture.CellRect(0, marked == 0 ? 2 : 3);
        QVERIFY(!IsFrame(ColorAt(image, plain.topLeft() + QPointF(3, plain.height() / 2))));
    }

    // Each step up the scale prints a darker grey.
    void heatMapScaleDarkensFromLowestToHighest()
    {
        const auto grey = [](int tenths) { return qGray(HeatMapPicture::LevelColor(tenths / 10.0).rgb()); };
        for (int tenths = 0; tenths < 10; ++tenths) {
            QVERIFY2(grey(tenths) > grey(tenths + 1), qPrintable(QString::number(tenths)));
        }
    }

    // Before any analysis the charts say so and offer nothing to save; an
    // analysis fills them, and a changed history empties them again.
    void chartsFollowTheAnalysis()
    {
        ChartsWindow charts;
        AnalysisChartsDialog* window = charts.Open();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->isModal());
        QVERIFY(!window->HasAnalysis());
        QVERIFY(!window->SaveButton().isEnabled());
        QVERIFY(!window->PrintButton().isEnabled());

        QVERIFY(charts.analysis.Analyse(QStringLiteral("1051")));

        const CNumbersDataBase expected = AnalysedHistory(1051);
        QVERIFY(window->HasAnalysis());
        QVERIFY(window->SaveButton().isEnabled());
        const auto bars = AppearanceBarsOf(expected);
        for (int position = 0; position < kPositionCount; ++position) {
            QList<qreal> counts;
            for (const auto count : (*bars)[static_cast<std::size_t>(position)]) {
                counts.append(count);
            }
            QCOMPARE(BarValues(window->BarChart(), position), counts);
        }

        window->GapPosition().setCurrentIndex(2);
        window->GapDigit().setValue(7);
        const auto gaps = AppearanceGaps(expected, 50, CellIndex(2, 7));
        const QList<QPointF> points = LinePoints(window->GapChart(), 0);
        QCOMPARE(points.size(), static_cast<qsizetype>(gaps.size()));
        QCOMPARE(points.front(), QPointF(gaps.front().drawNumber, static_cast<double>(gaps.front().gap)));
        QCOMPARE(LinePoints(window->GapChart(), 1).front().y(), expected.m_cycle[CellIndex(2, 7)]);

        // 100 draws by default, within the 100 analysed draws; fewer on request.
        QCOMPARE(window->SumCount().value(), 100);
        QCOMPARE(LinePoints(window->SumChart(), 0).size(), 100);
        window->SumCount().setValue(30);
        const QList<QPointF> sums = LinePoints(window->SumChart(), 0);
        QCOMPARE(sums.size(), 30);
        QCOMPARE(sums.back().x(), double{kFirstDraw + kDraws - 1});

        QVERIFY(ImportHistory(charts.analysis.Session().History(), "draw_no,winning_number\n9999,1234\n"));
        QTRY_VERIFY(!window->HasAnalysis());
        QVERIFY(!window->SaveButton().isEnabled());
    }

    // The charts of an analysis shown before they open, with the cells of
    // the applied number prediction framed; closing the analysis window
    // closes them.
    void chartsOpenOnTheShownAnalysisAndCloseWithIt()
    {
        ChartsWindow charts;
        QVERIFY(charts.analysis.Analyse(QStringLiteral("1001")));
        charts.analysis.Session().ApplyPrediction({CellIndex(1, 4)}, true, {});
        QPointer<AnalysisChartsDialog> window = charts.Open();
        QVERIFY(window->HasAnalysis());
        HeatMapPicture& map = window->HeatMap();
        map.resize(800, 400);
        const QImage image = WidgetPicture(map);
        const QRectF framed = map.CellRect(1, 4);
        QVERIFY(IsFrame(ColorAt(image, framed.topLeft() + QPointF(3, framed.height() / 2))));

        charts.analysis.CloseWithButton();
        QTRY_VERIFY(!window);
    }

    // Charts opened while a job rewrites the statistics read nothing from
    // them until it has finished.
    void chartsOpenedDuringAnAnalysisWaitForIt()
    {
        ChartsWindow charts;
        QVERIFY(charts.analysis.Analyse(QStringLiteral("1001")));
        charts.analysis.TypeStart(QStringLiteral("1051"));
        charts.analysis.Button(id::analysis::AnalyseButton).click();
        AnalysisChartsDialog* window = charts.Open();
        QVERIFY(!window->HasAnalysis());

        QVERIFY(QTest::qWaitFor([&] { return !charts.analysis.window->IsJobPending(); }, kJobTimeout));
        QVERIFY(window->HasAnalysis());
        QCOMPARE(LinePoints(window->SumChart(), 0).size(), 100);
    }

    // The statistics players look for follow the analysis: its range, every
    // table of the game, and the draws the weekdays leave out, which here
    // have no dates at all.
    void playerStatisticsShowTheAnalysedRange()
    {
        ChartsWindow charts;
        AnalysisChartsDialog* window = charts.Open();
        QVERIFY(charts.analysis.Analyse(QStringLiteral("1051")));
        PlayerStatisticsPage& page = window->PlayerStatistics();
        QCOMPARE(window->Tabs().tabText(window->Tabs().indexOf(&page)), Utf8("よく見る統計"));

        QStringList titles;
        for (int k = 0; k < page.TableChoice().count(); ++k) {
            titles.append(page.TableChoice().itemText(k));
        }
        QCOMPARE(titles, QStringList({Utf8("曜日別"), Utf8("引っ張り"), Utf8("スライド"),
                                      Utf8("合計値の分布"), Utf8("位の組")}));
        QCOMPARE(page.Table().model()->rowCount(), 5 * 4 * 10);
        QVERIFY(page.Summary().text().contains(Utf8("月〜金の日付がない回（100回）")));

        page.TableChoice().setCurrentIndex(3);
        const CNumbersDataBase history = NumberedDraws(kDraws, kFirstDraw);
        int sum18 = 0;
        for (std::size_t k = 50; k < history.m_winningNumbers.size(); ++k) {
            int sum = 0;
            for (const char digit : history.m_winningNumbers[k]) {
                sum += digit - '0';
            }
            sum18 += sum == 18 ? 1 : 0;
        }
        const QList<QStringList> rows = RowsOf(page.Table());
        QCOMPARE(rows.size(), 37);
        QCOMPARE(rows[18].mid(0, 3),
                 QStringList({Utf8("合計 18"), QString::number(sum18), QStringLiteral("100")}));
        QCOMPARE(rows[18][4], QStringLiteral("6.70%"));
    }

    // A rate outside chance is coloured and a reader hears it; one within
    // chance is neither.
    void playerStatisticsMarkRatesOutsideChance()
    {
        PlayerStatisticsPage page(nullptr);
        const PlayerRateTable table{{"試し"}, {{{"多い"}, 12, 50, 0.1}, {{"ふつう"}, 5, 50, 0.1}}, {}};
        page.ShowStatistics({table});
        page.resize(600, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        const QAbstractItemModel& model = *page.Table().model();
        QVERIFY(model.index(0, 0).data(Qt::BackgroundRole).value<QColor>().isValid());
        QVERIFY(!model.index(1, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.index(0, 6).data().toString(), Utf8("範囲外"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&page.Table());
        QVERIFY(list && list->tableInterface());
        QCOMPARE(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), Utf8("多い、偶然の範囲外"));
        QCOMPARE(list->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), Utf8("ふつう"));
        QCOMPARE(page.Summary().text(), FromUtf8(PlayerRateSummary(table, MarkPlayerRates(table))));
    }

    // "PNG保存" writes the shown chart at the size it is shown; a file that
    // cannot be written is reported.
    void pngExportWritesTheShownChart_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("heat map") << 0;
        QTest::newRow("bars") << 1;
        QTest::newRow("gaps") << 2;
        QTest::newRow("sums") << 3;
        QTest::newRow("player statistics") << 4;
    }
    void pngExportWritesTheShownChart()
    {
        QFETCH(int, tab);
        ChartsWindow charts;
        QVERIFY(charts.analysis.Analyse(QStringLiteral("1001")));
        AnalysisChartsDialog* window = charts.Open();
        window->Tabs().setCurrentIndex(tab);
        window->resize(900, 600);
        QCoreApplication::processEvents();
        const QString path = QString::fromStdString(charts.analysis.shell.folder.folder.PathOf("chart"));
        charts.analysis.shell.prompter.fileNames.push_back(path);

        window->SaveButton().click();

        const QImage saved(path + QStringLiteral(".png"));
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), window->ShownPicture().size() * window->ShownPicture().devicePixelRatioF());
        QVERIFY(window->ShownPicture().width() > 400);
        QCOMPARE(charts.analysis.shell.prompter.filters.back(), QStringLiteral("PNGファイル(*.png)"));
        QVERIFY(charts.analysis.Messages().isEmpty());
    }

    void pngExportReportsAFailedWrite()
    {
        ChartsWindow charts;
        QVERIFY(charts.analysis.Analyse(QStringLiteral("1001")));
        AnalysisChartsDialog* window = charts.Open();
        charts.analysis.shell.prompter.fileNames.push_back(
            QString::fromStdString(charts.analysis.shell.folder.folder.PathOf("missing/chart.png")));

        window->SaveButton().click();

        QCOMPARE(charts.analysis.Messages(), Utf8List({"エラーが発生しました。"}));
    }

    // "印刷" goes through the print dialog; a PDF printer gets one page.
    void printingPutsTheChartOnThePrinterTheDialogChose()
    {
        ChartsWindow charts;
        QVERIFY(charts.analysis.Analyse(QStringLiteral("1001")));
        AnalysisChartsDialog* window = charts.Open();
        const QString pdf = QString::fromStdString(charts.analysis.shell.folder.folder.PathOf("chart.pdf"));

        window->PrintButton().click();
        QVERIFY(!QFileInfo::exists(pdf));
        charts.analysis.shell.prompter.printToPdf = pdf;
        window->PrintButton().click();

        QCOMPARE(charts.analysis.shell.prompter.printerQuestions, 2);
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
};

} // namespace

KESTRUN_WINDOW_TEST(AnalysisChartsTest);

} // namespace kestrun

#include "AnalysisChartsTest.moc"
