/*
 * Builds the tabbed window and feeds one finished analysis to all its charts. The constructor
 * creates each page once; ShowAnalysis then stores a copy of the history with its start index,
 * redraws the pages and turns the stack from the message to the tabs. Because the copy stays,
 * DrawGaps and DrawSums can redraw by themselves when their fields change. m_hasAnalysis gates
 * those redraws and the two output buttons, so it has to be set before they are brought up to
 * date. ShowNoAnalysis resets this state and brings the message back.
 */
#include "ui/analysis/charts/AnalysisChartsDialog.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/ChartSeries.h"
#include "analysis/DigitStatistics.h"
#include "analysis/PlayerStatistics.h"
#include "database/NoHistory.h"
#include "platform/PictureOutput.h"
#include "platform/SjisText.h"
#include "ui/ChartSummary.h"
#include "ui/analysis/charts/HeatMapPicture.h"
#include "ui/analysis/charts/HistoryCharts.h"
#include "ui/analysis/charts/PlayerStatisticsPage.h"

namespace kestrun {

namespace {

constexpr int kDefaultSumDraws = 100;
constexpr int kMostSumDraws = 100000;

// The enumerators double as indexes into m_pages and m_tabs, so their order must match the order
// of insertion in the constructor; ShownPicture also reads the current tab through them.
enum Page { NoAnalysisPage, ChartsPage };
enum Tab { HeatMapTab, BarTab, GapTab, SumTab, PlayerStatisticsTab };

// Installs the chart reader along with each view, so no caller in this dialog has to remember it.
QChartView* NewChartView(QWidget& parent)
{
    auto* view = new QChartView(&parent);
    view->setMinimumSize(480, 300);
    InstallChartReader();
    return view;
}

QLabel* NewLabel(const char* text, QWidget& parent)
{
    return new QLabel(QString::fromUtf8(text), &parent);
}

// A label naming the field after it, for a reader and for its mnemonic.
QLabel* NewLabel(const char* text, QWidget& parent, QWidget& field)
{
    QLabel* label = NewLabel(text, parent);
    label->setBuddy(&field);
    return label;
}

} // namespace

AnalysisChartsDialog::AnalysisChartsDialog(QWidget* owner, Prompter& prompter, Game game)
    : QDialog(owner, Qt::Window), m_prompter(prompter), m_game(game)
{
    // Closing the window deletes it, so a plain pointer kept elsewhere goes stale at that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(game == Game::Numbers3 ? QStringLiteral("グラフ ") + FromUtf8(GameName(game))
                                          : QStringLiteral("グラフ"));
    // A separate window does not take over its parent's font in Qt, so it is copied by hand;
    // without an owner the default font stays.
    if (owner != nullptr) {
        setFont(owner->font());
    }
    // The tabs first, so that Tab reaches them before what they show.
    m_tabs = new QTabWidget(this);
    m_heatMap = new HeatMapPicture(this);
    m_barChart = NewChartView(*this);
    m_tabs->insertTab(HeatMapTab, m_heatMap, QStringLiteral("出現率マップ"));
    m_tabs->insertTab(BarTab, m_barChart, QStringLiteral("出現回数"));
    m_tabs->insertTab(GapTab, MakeGapPage(), QStringLiteral("出現間隔"));
    m_tabs->insertTab(SumTab, MakeSumPage(), QStringLiteral("合計値"));
    m_playerStatistics = new PlayerStatisticsPage(this);
    m_tabs->insertTab(PlayerStatisticsTab, m_playerStatistics, QStringLiteral("よく見る統計"));

    m_noAnalysis = new QLabel(this);
    m_noAnalysis->setAlignment(Qt::AlignCenter);
    m_pages = new QStackedWidget(this);
    m_pages->insertWidget(NoAnalysisPage, m_noAnalysis);
    m_pages->insertWidget(ChartsPage, m_tabs);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(MakeButtonRow());
    resize(760, 520);
    // Comes last, as it touches the heat map, the message label, the stack and both output
    // buttons, all of which must exist by now.
    ShowNoAnalysis(false);
}

// Fills the combo box in position order, so its current index is the position that DrawGaps passes
// to CellIndex. The items are added before the signals are connected, so filling the box starts no
// redraw.
QWidget* AnalysisChartsDialog::MakeGapPage()
{
    auto* page = new QWidget(this);
    m_gapPosition = new QComboBox(page);
    for (int position = 0; position < StatisticsPositionCount(m_game); ++position) {
        m_gapPosition->addItem(FromUtf8(PositionName(m_game, position)));
    }
    m_gapDigit = new QSpinBox(page);
    m_gapDigit->setRange(0, kDigitCount - 1);
    m_gapChart = NewChartView(*page);
    auto* choice = new QHBoxLayout;
    choice->addWidget(NewLabel("位(&I)：", *page, *m_gapPosition));
    choice->addWidget(m_gapPosition);
    choice->addWidget(NewLabel("数字(&D)：", *page, *m_gapDigit));
    choice->addWidget(m_gapDigit);
    choice->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(choice);
    layout->addWidget(m_gapChart, 1);
    connect(m_gapPosition, &QComboBox::currentIndexChanged, this, [this] { DrawGaps(); });
    connect(m_gapDigit, &QSpinBox::valueChanged, this, [this] { DrawGaps(); });
    return page;
}

QWidget* AnalysisChartsDialog::MakeSumPage()
{
    auto* page = new QWidget(this);
    m_sumCount = new QSpinBox(page);
    // At least 1, so DrawSums can cast the value to an unsigned count without a negative one
    // turning huge.
    m_sumCount->setRange(1, kMostSumDraws);
    m_sumCount->setValue(kDefaultSumDraws);
    m_sumChart = NewChartView(*page);
    auto* choice = new QHBoxLayout;
    choice->addWidget(NewLabel("直近(&N)", *page, *m_sumCount));
    choice->addWidget(m_sumCount);
    choice->addWidget(NewLabel("回", *page));
    choice->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(choice);
    layout->addWidget(m_sumChart, 1);
    connect(m_sumCount, &QSpinBox::valueChanged, this, [this] { DrawSums(); });
    return page;
}

QWidget* AnalysisChartsDialog::MakeButtonRow()
{
    auto* row = new QWidget(this);
    m_saveButton = new QPushButton(QStringLiteral("PNG保存(&S)..."), row);
    m_printButton = new QPushButton(QStringLiteral("印刷(&P)..."), row);
    auto* close = new QPushButton(QStringLiteral("閉じる"), row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_saveButton);
    layout->addWidget(m_printButton);
    layout->addStretch();
    layout->addWidget(close);
    // ShownPicture is asked at the click, not when the row is built, so the output follows the tab
    // chosen at that moment.
    connect(m_saveButton, &QPushButton::clicked, this,
            [this] { SavePicturePng(*this, m_prompter, ShownPicture()); });
    connect(m_printButton, &QPushButton::clicked, this,
            [this] { PrintPicture(*this, m_prompter, ShownPicture()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    return row;
}

// The order matters: the copy and the start index first, then m_hasAnalysis, since DrawGaps and
// DrawSums read all three and return at once while the flag is false. The charts are redrawn with
// the position, digit and count now in the fields, so the user's choice outlives a new analysis.
void AnalysisChartsDialog::ShowAnalysis(const CNumbersDataBase& analysed, std::size_t startIndex,
                                        std::vector<int> markedCells, const DrawDetailsStore& details)
{
    m_analysed = analysed;
    m_startIndex = startIndex;
    const auto map = HeatMapOf(m_analysed);
    const auto bars = AppearanceBarsOf(m_analysed);
    // Both series must be there; if either is missing, the window falls back to the message rather
    // than show only some of the tabs.
    m_hasAnalysis = map && bars;
    if (!m_hasAnalysis) {
        ShowNoAnalysis(analysed.m_drawNumbers.empty());
        return;
    }
    m_heatMap->SetMap(map, std::move(markedCells));
    ShowAppearanceBars(*m_barChart, *bars, m_game);
    DrawGaps();
    DrawSums();
    m_playerStatistics->ShowStatistics(CountPlayerStatistics(m_analysed, m_startIndex, details));
    m_pages->setCurrentIndex(ChartsPage);
    EnableOutput();
}

// Drops the copied history and the heat map, then hides the tabs. The other charts keep their last
// drawing behind the message until the next ShowAnalysis replaces it.
void AnalysisChartsDialog::ShowNoAnalysis(bool historyEmpty)
{
    m_noAnalysis->setText(historyEmpty
                              ? QString::fromUtf8(kNoHistoryText)
                              : QStringLiteral("分析結果がありません。\n"
                                               "データ分析の画面で「分析」を押すとグラフを表示します。"));
    m_hasAnalysis = false;
    m_analysed = {};
    m_heatMap->SetMap(std::nullopt, {});
    m_pages->setCurrentIndex(NoAnalysisPage);
    EnableOutput();
}

void AnalysisChartsDialog::EnableOutput()
{
    m_saveButton->setEnabled(m_hasAnalysis);
    m_printButton->setEnabled(m_hasAnalysis);
}

// Runs from ShowAnalysis and on each change of the two fields. CellIndex joins position and digit
// into one cell number, which selects both the gaps and the cycle, so the line and its reference
// belong to the same digit.
void AnalysisChartsDialog::DrawGaps()
{
    if (!m_hasAnalysis) {
        return;
    }
    const int position = m_gapPosition->currentIndex();
    const int digit = m_gapDigit->value();
    const int cell = CellIndex(position, digit);
    const QString subject = QStringLiteral("%1の「%2」").arg(m_gapPosition->currentText()).arg(digit);
    ShowAppearanceGaps(*m_gapChart, subject, AppearanceGaps(m_analysed, m_startIndex, cell),
                       m_analysed.m_cycle[static_cast<std::size_t>(cell)]);
}

// Redraws from the stored copy, so a changed count needs no new analysis.
void AnalysisChartsDialog::DrawSums()
{
    if (m_hasAnalysis) {
        ShowDigitSums(*m_sumChart,
                      DigitSums(m_analysed, m_startIndex, static_cast<std::size_t>(m_sumCount->value())),
                      m_game);
    }
}

// The heat map is the default case, which also covers an index of -1, so the result refers to an
// existing widget whatever the tab widget reports.
QWidget& AnalysisChartsDialog::ShownPicture() const
{
    switch (m_tabs->currentIndex()) {
    case BarTab:
        return *m_barChart;
    case GapTab:
        return *m_gapChart;
    case SumTab:
        return *m_sumChart;
    case PlayerStatisticsTab:
        return *m_playerStatistics;
    default:
        return *m_heatMap;
    }
}

} // namespace kestrun
