// BackTestDialog: back-testing a way of playing against the stored draws
// (id::BackTestDialog).
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>

#include "backtest/BackTest.h"
#include "backtest/MethodComparison.h"
#include "core/PatternCreation.h"
#include "platform/DataExchange.h"
#include "platform/JobDialog.h"
#include "ui/prediction/ExclusionOptionFields.h"

class QStandardItemModel;

namespace kestrun {

class HistoryStore;

class BackTestTableModel;
class BalanceChart;
class SettingsStore;

// The current plan: the lines the fixed-plan method plays, and the play type
// and reductions the window starts from.
struct PlanSnapshot {
    PatternList lines;
    PlayType playType = PlayType::Straight;
    ReductionOptions reductions;
    Game game = Game::Numbers4;
};

// "予想の検証": the user picks a way of playing of the history's game (pattern prediction, number
// prediction with pattern creation, the current lines, or random lines), its
// options, the target draws and the stand-in prizes, and whether the lines
// pass the filter set the filter window remembers ("フィルターを適用") before
// they are judged. "追加" puts the way set above on the list of ways to
// compare. "検証開始" runs the back-test of every way on the list (of the
// way set above when the list is empty) over the same draws of the database
// of the history, then sets each against a thousand random players, as
// one job that "停止" can end early. The comparison table then shows each
// way's figures, chance band and p-values; the way chosen there shows its
// running balance beside the random baseline's, the expectation and the
// band of chance in a chart, one row per draw in a table, and its totals
// with the verdict. The table can be saved as CSV and the chart as PNG.
class BackTestDialog final : public JobDialog
{
    Q_OBJECT

public:
    BackTestDialog(QWidget* parent, Prompter& prompter, const SettingsStore& settings, HistoryStore& history,
                   PlanSnapshot plan);
    ~BackTestDialog() override;
    BackTestDialog(const BackTestDialog&) = delete;
    BackTestDialog& operator=(const BackTestDialog&) = delete;

    // The way shown in the chart, the table and the totals.
    const BackTestResult& Result() const;
    const ComparisonResult& Comparison() const { return m_comparison; }

private:
    void NameGame();
    void BindFields();
    void SetDefaultRange();
    void SetUpLists();
    void MakeResizable();
    void OnAddMethod();
    void OnRemoveMethod();
    std::vector<ComparedMethod> MethodsToPlay() const;
    void OnStart();
    void OnTested(std::expected<ComparisonResult, BackTestError> outcome);
    void ShowMethod(std::size_t index);
    void OnSaveCsv();
    void OnSaveChartImage();
    void OnSaveComparisonCsv();
    std::expected<std::optional<ConfirmationSplit>, Utf8Text> Split() const;
    void ShowComparisonRows();
    std::expected<BackTestRequest, Utf8Text> Request() const;
    BackTestMethod Method() const;
    const SettingsStore& m_settings;
    HistoryStore& m_history;
    const Game m_game; // the history's, for the whole life of the window
    const PlanSnapshot m_plan;
    DataExchange m_exchange;

    ExclusionOptionFields m_exclusions;
    std::int32_t m_method = 0;
    std::int32_t m_playType = 0;
    std::int32_t m_count = 20;
    std::array<std::int32_t, kPositionCount> m_picks{2, 2, 2, 2};
    std::int32_t m_firstDraw = 0;
    std::int32_t m_lastDraw = 0;
    std::int32_t m_startDraw = 0;
    std::int32_t m_seed = 1;
    std::int32_t m_applyFilter = 0;
    std::int32_t m_confirm = 0;
    std::string m_confirmDraw; // empty: the middle of the targets
    PerCategory<std::string> m_standInPrizes;

    std::vector<ComparedMethod> m_methods;
    ComparisonResult m_comparison;
    std::size_t m_shown = 0;
    QStandardItemModel* m_methodList = nullptr;
    QStandardItemModel* m_comparisonRows = nullptr;
    BackTestTableModel* m_table = nullptr;
    BalanceChart* m_chart = nullptr;
};

} // namespace kestrun
