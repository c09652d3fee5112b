#include "ui/backtest/BackTestDialog.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "backtest/BackTestReport.h"
#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "platform/DialogBuilder.h"
#include "platform/PictureOutput.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "platform/TextOutput.h"
#include "platform/UpDownControl.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/BalanceChart.h"
#include "ui/backtest/BackTestTableModel.h"

namespace kestrun {

namespace {

using namespace id::backTest;

// The last thousand draws when the history holds that many.
constexpr std::int32_t kDefaultTargets = 1000;
constexpr int kMostLines = 10000;
constexpr int kMostPicks = 5;

// The balance of the way of playing tested ("予想") and of the random
// baseline ("ランダム") after each target draw.
std::vector<BalanceLine> BalanceLines(const BackTestResult& result)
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
    return {line(QStringLiteral("予想"), result.method), line(QStringLiteral("ランダム"), result.baseline)};
}

} // namespace

BackTestDialog::BackTestDialog(QWidget* parent, Prompter& prompter, const SettingsStore& settings,
                               std::string databasePath, PlanSnapshot plan)
    : JobDialog(parent, prompter), m_settings(settings), m_databasePath(std::move(databasePath)),
      m_plan(std::move(plan)), m_exchange(*this, prompter),
      m_playType(static_cast<std::int32_t>(m_plan.playType))
{
    BuildDialog(BackTestDialogTemplate(), *this);
    SetExclusionCountRanges(*this);
    Control<UpDownControl>(*this, CountUpDown)->SetRange(0, kMostLines);
    for (int position = 0; position < kPositionCount; ++position) {
        Control<UpDownControl>(*this, FirstPickEdit + 2 * position + 1)->SetRange(1, kMostPicks);
    }
    auto& bar = *Control<QProgressBar>(*this, Progress);
    bar.setRange(0, 100);
    bar.setValue(0);
    Jobs().AttachProgressBar(bar);
    SetJobControls({StartButton, CsvButton, ChartImageButton, id::Cancel}, StopButton,
                   JobControls::StopWhenIdle::Disabled);

    // The chart takes the place the template keeps for it.
    QWidget& chartPlace = *FindControl(*this, Chart);
    m_chart = new BalanceChart(this);
    m_chart->Show(BalanceLines(m_result));
    m_chart->setGeometry(chartPlace.geometry());
    chartPlace.hide();

    m_table = new BackTestTableModel(m_result, this);
    auto& table = *Control<QTableView>(*this, DrawTable);
    table.setModel(m_table);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(Control<QPushButton>(*this, StartButton), &QPushButton::clicked, this, [this] { OnStart(); });
    connect(Control<QPushButton>(*this, StopButton), &QPushButton::clicked, this, [this] { Jobs().Stop(); });
    connect(Control<QPushButton>(*this, CsvButton), &QPushButton::clicked, this, [this] { OnSaveCsv(); });
    connect(Control<QPushButton>(*this, ChartImageButton), &QPushButton::clicked, this,
            [this] { OnSaveChartImage(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);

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

void BackTestDialog::BindFields()
{
    m_exclusions.Bind(m_exchange);
    m_exchange.BindRadio(PatternsRadio, m_method);
    m_exchange.BindRadio(StraightRadio, m_playType);
    m_exchange.BindInt(CountEdit, m_count, 0, kMostLines);
    for (std::size_t position = 0; position < m_picks.size(); ++position) {
        m_exchange.BindInt(FirstPickEdit + 2 * static_cast<int>(position), m_picks[position], 1, kMostPicks);
    }
    m_exchange.BindInt(FirstDrawEdit, m_firstDraw);
    m_exchange.BindInt(LastDrawEdit, m_lastDraw);
    m_exchange.BindInt(StartDrawEdit, m_startDraw);
    m_exchange.BindInt(SeedEdit, m_seed, 0, std::numeric_limits<std::int32_t>::max());
    m_exchange.BindCheck(ApplyFilterCheck, m_applyFilter);
    for (std::size_t k = 0; k < m_standInPrizes.size(); ++k) {
        m_exchange.BindText(FirstStandInPrizeEdit + static_cast<int>(k), m_standInPrizes[k]);
    }
}

// The newest thousand stored draws, analysed from the oldest.
void BackTestDialog::SetDefaultRange()
{
    CNumbersDataBase database;
    if (!LoadHistory(database, m_databasePath) || database.m_drawNumbers.empty()) {
        return;
    }
    const auto& draws = database.m_drawNumbers;
    m_startDraw = static_cast<std::int32_t>(ReadLeadingInteger(draws.front()));
    m_lastDraw = static_cast<std::int32_t>(ReadLeadingInteger(draws.back()));
    const std::size_t first = draws.size() > static_cast<std::size_t>(kDefaultTargets)
                                  ? draws.size() - static_cast<std::size_t>(kDefaultTargets)
                                  : std::min<std::size_t>(1, draws.size() - 1);
    m_firstDraw = static_cast<std::int32_t>(ReadLeadingInteger(draws[first]));
}

BackTestMethod BackTestDialog::Method() const
{
    const auto playType = static_cast<PlayType>(m_playType);
    switch (m_method) {
    case 1:
        return NumbersMethod{m_exclusions.Options(), m_picks, playType, m_plan.reductions, m_count};
    case 2:
        return PlanMethod{m_plan.lines, playType};
    case 3:
        return RandomMethod{m_count, playType};
    default:
        return PatternMethod{m_exclusions.Options(), m_count, playType};
    }
}

std::expected<BackTestRequest, std::string> BackTestDialog::Request() const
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
    for (std::size_t k = 0; k < m_standInPrizes.size(); ++k) {
        // Checked as the judging fields check a typed prize; empty is 0.
        if (!IsValidPrizeText(m_standInPrizes[k], kPrizeCategories[k])) {
            return std::unexpected(Sjis("入力された数値は正しくありません。"));
        }
        request.standInPrizes[k] = PrizeTextValue(m_standInPrizes[k]);
    }
    return request;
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
    CNumbersDataBase database;
    if (const auto loaded = LoadHistory(database, m_databasePath); !loaded) {
        m_prompter.Warn(this, loaded.error().message.bytes);
        return;
    }
    auto details = LoadDrawDetails(m_databasePath);
    if (!details) {
        m_prompter.Warn(this, details.error().bytes);
        return;
    }
    StartJob(
        [database = std::move(database), details = std::move(*details),
         request = std::move(*request)](const JobContext& job) {
            return RunBackTest(database, details, request, job.Running(), job.Progress());
        },
        [this](std::expected<BackTestResult, BackTestError> outcome) { OnTested(std::move(outcome)); });
}

void BackTestDialog::OnTested(std::expected<BackTestResult, BackTestError> outcome)
{
    if (!outcome) {
        m_prompter.Warn(this, outcome.error().message.bytes);
        return;
    }
    m_result = std::move(*outcome);
    m_table->Refill();
    m_chart->Show(BalanceLines(m_result));
    Control<QPlainTextEdit>(*this, Totals)
        ->setPlainText(FromSjis(TotalsText(m_result)) +
                       (m_result.stopped ? QStringLiteral("（途中で停止しました）\n") : QString()));
}

// Both go through the output every window uses; the table's rows end CR LF
// there, as every CSV file the windows write.
void BackTestDialog::OnSaveCsv()
{
    SaveTextReport(*this, m_prompter, {OutcomesCsv(m_result.method)}, CsvFileType());
}

void BackTestDialog::OnSaveChartImage()
{
    SavePicturePng(*this, m_prompter, *m_chart);
}

} // namespace kestrun
