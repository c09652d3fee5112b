#include "ui/backtest/BackTestDialog.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

#include "backtest/BackTestRange.h"
#include "backtest/BackTestReport.h"
#include "backtest/ClassMixText.h"
#include "backtest/ComparisonReport.h"
#include "backtest/MethodLabel.h"
#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/text/Sjis.h"
#include "database/HistoryStore.h"
#include "platform/DialogBuilder.h"
#include "platform/DialogResizing.h"
#include "platform/PictureOutput.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "platform/TextOutput.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/BalanceChart.h"
#include "ui/backtest/BackTestTableModel.h"

namespace kestrun {

namespace {

using namespace id::backTest;

constexpr int kMostLines = 10000;
constexpr int kMostPicks = 5;
// The stand-in prizes as their captions name them, in category order.
constexpr PerCategory<const char*> kStandInPrizeLabels{"ストレート", "ボックス", "セット（ストレート）",
                                                       "セット（ボックス）", "ミニ"};

// The most ways one comparison plays.
constexpr std::size_t kMostMethods = 8;

// What the window opens with beyond its least size where the screen has the
// room, in dialog units: the comparison's columns side by side, and more
// rows of the tables.
constexpr int kRoomForComparison = 170;
constexpr int kRoomForRows = 40;

// The balance of the way of playing tested ("選んだ方法": a random way
// predicts nothing, and the comparison's row names it in full) and of the
// random baseline ("ランダム") after each target draw, and where random lines
// leave it on average ("期待値").
std::vector<BalanceLine> BalanceLines(const BackTestResult& result, const ChanceVerdict& verdict)
{
    const auto line = [](const QString& name, const std::vector<DrawOutcome>& outcomes) {
        BalanceLine balance{name, {}};
        balance.points.reserve(static_cast<qsizetype>(outcomes.size()));
        for (const DrawOutcome& outcome : outcomes) {
            balance.points.append(QPointF(static_cast<double>(ReadLeadingInteger(outcome.drawNumber)),
                                          static_cast<double>(outcome.balance)));
        }
        return balance;
    };
    BalanceLine expected{QStringLiteral("期待値"), {}};
    for (const ChancePoint& point : verdict.path) {
        expected.points.append(QPointF(static_cast<double>(ReadLeadingInteger(point.drawNumber)),
                                       point.expectedPayout - static_cast<double>(point.cost)));
    }
    return {line(QStringLiteral("選んだ方法"), result.method),
            line(QStringLiteral("ランダム"), result.baseline), expected};
}

// The 2.5 % and 97.5 % points of the random players' balances.
BalanceBand ChanceBandOf(const ChanceVerdict& verdict)
{
    BalanceBand band{QStringLiteral("偶然の範囲"), {}, {}};
    for (const ChancePoint& point : verdict.path) {
        const auto x = static_cast<double>(ReadLeadingInteger(point.drawNumber));
        const auto cost = static_cast<double>(point.cost);
        band.low.append(QPointF(x, point.low - cost));
        band.high.append(QPointF(x, point.high - cost));
    }
    return band;
}

const MethodStanding kNoStanding;

// A header a list shows once, the column names it is given.
QStandardItemModel* ListModel(QObject* parent, const QStringList& columns)
{
    auto* model = new QStandardItemModel(0, static_cast<int>(columns.size()), parent);
    model->setHorizontalHeaderLabels(columns);
    return model;
}

QList<QStandardItem*> RowItems(const ComparisonRow& row)
{
    QList<QStandardItem*> items;
    for (std::size_t column = 0; column < row.size(); ++column) {
        auto* item = new QStandardItem(FromUtf8(row[column]));
        item->setEditable(false);
        // Names read from the left, figures line up on the right.
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    return items;
}

} // namespace

BackTestDialog::BackTestDialog(QWidget* parent, Prompter& prompter, const SettingsStore& settings,
                               HistoryStore& history, PlanSnapshot plan)
    : JobDialog(parent, prompter), m_settings(settings), m_history(history), m_game(history.Game()),
      m_plan(std::move(plan)), m_exchange(*this, prompter),
      m_playType(static_cast<std::int32_t>(m_plan.playType))
{
    BuildDialog(BackTestDialogTemplateOf(m_game), *this);
    NameGame();
    auto& bar = *Control<QProgressBar>(*this, Progress);
    bar.setRange(0, 100);
    bar.setValue(0);
    Jobs().AttachProgressBar(bar);
    SetJobControls({StartButton, CsvButton, ChartImageButton, ComparisonCsvButton, AddMethodButton,
                    RemoveMethodButton, id::Cancel},
                   StopButton, JobControls::StopWhenIdle::Disabled);

    // The chart takes the place the template keeps for it.
    m_chart = new BalanceChart(this);
    TakeTemplatePlace(*FindControl(*this, Chart), *m_chart);

    m_table = new BackTestTableModel(m_game, this);
    auto& table = *Control<QTableView>(*this, DrawTable);
    table.setModel(m_table);
    // Neither has a caption on screen: a reader names them by what they hold.
    table.setAccessibleName(QStringLiteral("回ごとの結果"));
    FindControl(*this, Totals)->setAccessibleName(QStringLiteral("検証の集計"));
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SetUpLists();
    ShowMethod(0);
    MakeResizable();

    connect(Control<QPushButton>(*this, StartButton), &QPushButton::clicked, this, [this] { OnStart(); });
    connect(Control<QPushButton>(*this, StopButton), &QPushButton::clicked, this, [this] { Jobs().Stop(); });
    connect(Control<QPushButton>(*this, CsvButton), &QPushButton::clicked, this, [this] { OnSaveCsv(); });
    connect(Control<QPushButton>(*this, ChartImageButton), &QPushButton::clicked, this,
            [this] { OnSaveChartImage(); });
    connect(Control<QPushButton>(*this, ComparisonCsvButton), &QPushButton::clicked, this,
            [this] { OnSaveComparisonCsv(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(Control<QPushButton>(*this, AddMethodButton), &QPushButton::clicked, this,
            [this] { OnAddMethod(); });
    connect(Control<QPushButton>(*this, RemoveMethodButton), &QPushButton::clicked, this,
            [this] { OnRemoveMethod(); });

    BindFields();
    SetDefaultRange();
    m_exchange.UpdateData(false);
}

// Hidden here, while the result its table and chart show still exists: the
// base class would hide it, asking the table for its cells, only after the
// members are gone.
BackTestDialog::~BackTestDialog()
{
    hide();
}

// The title names ナンバーズ3 as the main window's does.
void BackTestDialog::NameGame()
{
    if (m_game != Game::Numbers4) {
        setWindowTitle(windowTitle() + QLatin1Char(' ') + FromUtf8(GameName(m_game)));
    }
}

// The template's size is the least the window takes, and fits a screen of
// 1,024 × 768; where the screen has more, it opens wide enough for every
// column of the comparison. The chart and the tables take what the window
// grows by, the totals the height; the list of ways keeps its size, with the
// split of the comparison below it.
void BackTestDialog::MakeResizable()
{
    const DialogUnits units(font());
    const auto control = [this](int id) { return FindControl(*this, id); };
    constexpr EdgeShares kBelowAll{0.0, 1.0, 0.0, 1.0};
    constexpr EdgeShares kTaller{0.0, 0.0, 0.0, 1.0};
    new DialogResizing(*this,
                       {{m_chart, {0.0, 0.0, 1.0, 0.4}},
                        {control(ComparisonLabel), {0.0, 0.4, 1.0, 0.4}},
                        {control(ComparisonCsvButton), {1.0, 0.4, 1.0, 0.4}},
                        {control(ComparisonTable), {0.0, 0.4, 1.0, 0.6}},
                        {control(BestMethodLabel), {0.0, 0.6, 1.0, 0.6}},
                        {control(DrawTable), {0.0, 0.6, 1.0, 1.0}},
                        {control(CsvButton), kBelowAll},
                        {control(ChartImageButton), kBelowAll},
                        {control(id::Cancel), {1.0, 1.0, 1.0, 1.0}},
                        {control(Totals), kTaller},
                        {control(MethodGroup), kTaller}},
                       size(),
                       size() + QSize(units.ToPixelsX(kRoomForComparison), units.ToPixelsY(kRoomForRows)));
}

const BackTestResult& BackTestDialog::Result() const
{
    return m_shown < m_comparison.methods.size() ? m_comparison.methods[m_shown].result : kNoStanding.result;
}

void BackTestDialog::SetUpLists()
{
    m_methodList = ListModel(this, {QStringLiteral("買い方")});
    auto& methods = *Control<QTableView>(*this, MethodList);
    methods.setModel(m_methodList);
    // The group's caption no longer names it alone: the split lies below it.
    methods.setAccessibleName(QStringLiteral("比較する買い方"));
    methods.horizontalHeader()->setStretchLastSection(true);

    m_comparisonRows = ListModel(this, {});
    ShowComparisonRows();
    auto& comparison = *Control<QTableView>(*this, ComparisonTable);
    comparison.setModel(m_comparisonRows);
    connect(comparison.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    ShowMethod(static_cast<std::size_t>(current.row()));
                }
            });
}

void BackTestDialog::OnAddMethod()
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    if (m_methods.size() >= kMostMethods) {
        m_prompter.Warn(this, Sjis("比較できる買い方は8つまでです。"));
        return;
    }
    const BackTestMethod method = Method();
    if (const auto checked = CheckMethod(method, m_game); !checked) {
        m_prompter.Warn(this, ShownText(checked.error()));
        return;
    }
    const Utf8Text label = MethodLabel(method, m_game);
    m_methods.push_back({label, method});
    auto* item = new QStandardItem(FromUtf8(label));
    item->setEditable(false);
    m_methodList->appendRow(item);
}

void BackTestDialog::OnRemoveMethod()
{
    const QModelIndex current = Control<QTableView>(*this, MethodList)->currentIndex();
    if (!current.isValid()) {
        return;
    }
    m_methods.erase(m_methods.begin() + current.row());
    m_methodList->removeRow(current.row());
}

// The ways on the list, or the one set in the form when the list is empty.
std::vector<ComparedMethod> BackTestDialog::MethodsToPlay() const
{
    if (!m_methods.empty()) {
        return m_methods;
    }
    const BackTestMethod method = Method();
    return {{MethodLabel(method, m_game), method}};
}

void BackTestDialog::BindFields()
{
    m_exclusions.Bind(m_exchange, m_game);
    m_exchange.BindRadio(PatternsRadio, m_method);
    m_exchange.BindRadio(StraightRadio, m_playType);
    m_exchange.BindInt(CountEdit, m_count, {"口数", 0, kMostLines});
    for (int position = 0; position < GameDigits(m_game).count; ++position) {
        m_exchange.BindInt(FirstPickEdit + 2 * position, m_picks[static_cast<std::size_t>(position)],
                           {PositionName(m_game, position).bytes + "の予想数字数", 1, kMostPicks});
    }
    // Which draws the history holds is the back-test's own check.
    m_exchange.BindIntCheckedByWindow(FirstDrawEdit, m_firstDraw, DrawNumberField("対象の最初の回"));
    m_exchange.BindIntCheckedByWindow(LastDrawEdit, m_lastDraw, DrawNumberField("対象の最後の回"));
    m_exchange.BindIntCheckedByWindow(StartDrawEdit, m_startDraw, DrawNumberField("分析開始の回"));
    m_exchange.BindInt(SeedEdit, m_seed, {"乱数の種", 0, std::numeric_limits<std::int32_t>::max()});
    m_exchange.BindCheck(ApplyFilterCheck, m_applyFilter);
    m_exchange.BindCheck(ConfirmCheck, m_confirm);
    m_exchange.BindText(ConfirmDrawEdit, m_confirmDraw);
    for (std::size_t k = 0; k < CategoryCount(m_game); ++k) {
        m_exchange.BindText(FirstStandInPrizeEdit + static_cast<int>(k), m_standInPrizes[k]);
    }
}

// The draws the command line plays too when it is given none.
void BackTestDialog::SetDefaultRange()
{
    m_history.Refresh();
    const auto range = DefaultBackTestRange(m_history.Snapshot()->Draws());
    if (!range) {
        return;
    }
    m_firstDraw = range->firstDraw;
    m_lastDraw = range->lastDraw;
    m_startDraw = range->startDraw;
}

BackTestMethod BackTestDialog::Method() const
{
    const auto playType = static_cast<PlayType>(m_playType);
    switch (m_method) {
    case 1:
        return NumbersMethod{m_exclusions.Options(), m_picks, playType, m_plan.reductions, m_count};
    case 2:
        return PlanMethod{m_plan.lines, playType, m_plan.game};
    case 3:
        return RandomMethod{m_count, playType};
    default:
        return PatternMethod{m_exclusions.Options(), m_count, playType};
    }
}

std::expected<BackTestRequest, Utf8Text> BackTestDialog::Request() const
{
    BackTestRequest request;
    request.firstDraw = m_firstDraw;
    request.lastDraw = m_lastDraw;
    request.startDrawNumber = m_startDraw;
    request.method = Method();
    if (m_applyFilter != 0) {
        request.filters = m_settings.ReadLineFilters();
    }
    request.seed = static_cast<std::uint32_t>(m_seed);
    for (std::size_t k = 0; k < CategoryCount(m_game); ++k) {
        // Checked as the judging fields check a typed prize; empty is 0.
        if (!IsValidPrizeText(m_standInPrizes[k], kPrizeCategories[k])) {
            return std::unexpected(InvalidNumberFor(
                {std::string(kStandInPrizeLabels[k]) + "の賞金", 0, PrizeLimit(kPrizeCategories[k])}));
        }
        request.standInPrizes[k] = PrizeTextValue(m_standInPrizes[k]);
    }
    return request;
}

// Off, or split after the draw typed (at the middle when none is).
std::expected<std::optional<ConfirmationSplit>, Utf8Text> BackTestDialog::Split() const
{
    if (m_confirm == 0) {
        return std::nullopt;
    }
    ConfirmationSplit split;
    if (!m_confirmDraw.empty()) {
        const auto draw = ParseDrawNumber(m_confirmDraw);
        if (!draw) {
            return std::unexpected(InvalidNumberFor(DrawNumberField("選ぶ範囲の最後の回")));
        }
        split.lastChoosingDraw = *draw;
    }
    return split;
}

void BackTestDialog::OnStart()
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    auto request = Request();
    if (!request) {
        m_prompter.Warn(this, request.error());
        return;
    }
    const auto split = Split();
    if (!split) {
        m_prompter.Warn(this, split.error());
        return;
    }
    const auto history = m_history.ReadableSnapshot();
    if (!history) {
        m_prompter.Warn(this, history.error().bytes);
        return;
    }
    StartJob(
        [history = *history, request = std::move(*request), methods = MethodsToPlay(),
         split = *split](const JobContext& job) {
            return RunComparison(history->Draws(), history->Details(), request, methods, kDefaultBaselines,
                                 job.Running(), job.Progress(), split);
        },
        [this](std::expected<ComparisonResult, BackTestError> outcome) { OnTested(std::move(outcome)); });
}

void BackTestDialog::OnTested(std::expected<ComparisonResult, BackTestError> outcome)
{
    if (!outcome) {
        m_prompter.Warn(this, ShownText(outcome.error()));
        return;
    }
    // The table reads the shown way: it is pointed at the new result before
    // anything can repaint it.
    m_comparison = std::move(*outcome);
    ShowMethod(0);
    ShowComparisonRows();
    auto& comparison = *Control<QTableView>(*this, ComparisonTable);
    const QSignalBlocker quiet(comparison.selectionModel());
    comparison.selectRow(0);
    Control<QLabel>(*this, BestMethodLabel)->setText(FromUtf8(BestMethodText(m_comparison)));
    // Sized once here: a few rows, filled at once, that then stay as they are.
    comparison.resizeColumnsToContents();
}

// The columns follow the comparison: a confirmed one shows both parts.
void BackTestDialog::ShowComparisonRows()
{
    QStringList columns;
    for (const std::string_view column : ComparisonColumns(m_comparison)) {
        columns.append(QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size())));
    }
    m_comparisonRows->clear();
    m_comparisonRows->setColumnCount(static_cast<int>(columns.size()));
    m_comparisonRows->setHorizontalHeaderLabels(columns);
    if (m_comparison.methods.empty()) {
        return;
    }
    for (const ComparisonRow& row : ComparisonRows(m_comparison)) {
        m_comparisonRows->appendRow(RowItems(row));
    }
}

void BackTestDialog::ShowMethod(std::size_t index)
{
    if (index >= m_comparison.methods.size() && index != 0) {
        return; // the expectation row
    }
    m_shown = index;
    const MethodStanding& standing =
        index < m_comparison.methods.size() ? m_comparison.methods[index] : kNoStanding;
    m_table->Show(standing.result);
    m_chart->Show(BalanceLines(standing.result, standing.verdict), ChanceBandOf(standing.verdict));
    // The way's name is the row chosen; the totals already say what random
    // lines return on average.
    QString totals;
    if (index < m_comparison.methods.size()) {
        totals = FromSjis(TotalsText(standing.result));
        if (!standing.verdict.path.empty()) {
            totals += FromUtf8(BandText(standing.verdict, standing.classMix));
        }
        if (m_comparison.stopped) {
            totals += QStringLiteral("（途中で停止しました）\n");
        }
        totals.chop(1); // no empty line after the last
    }
    Control<QPlainTextEdit>(*this, Totals)->setPlainText(totals);
}

// Both go through the output every window uses; the table's rows end CR LF
// there, as every CSV file the windows write.
void BackTestDialog::OnSaveCsv()
{
    SaveTextReport(*this, m_prompter, {OutcomesCsv(Result().method, Result().game)}, CsvFileType());
}

// The table as the command line writes it with --compare and --csv.
void BackTestDialog::OnSaveComparisonCsv()
{
    SaveFileBytes(*this, m_prompter, ComparisonCsv(m_comparison).bytes, CsvFileType());
}

void BackTestDialog::OnSaveChartImage()
{
    SavePicturePng(*this, m_prompter, *m_chart);
}

} // namespace kestrun
