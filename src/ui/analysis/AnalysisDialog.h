// CNumbersDBAnalysisDlg: the analysis window (id::AnalysisDialog).
#pragma once

#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis/StatisticsText.h"
#include "core/Game.h"
#include "core/NumberPattern.h"
#include "platform/JobDialog.h"
#include "ui/analysis/StatisticsListModel.h"
#include "ui/database/DrawListModel.h"

class QPushButton;
class QTableView;

namespace kestrun {

class HistoryStore;

class AnalysisChartsDialog;
class CNumbersDemehyouDialog;
class DialogResizing;
class FrozenFirstColumn;
struct AnalysisState;

// The analysis window (id::AnalysisDialog): lists the stored draws of the
// history's game, runs the statistics from a chosen start draw on as a job
// and shows them in one list per position of the game (ナンバーズ3's title
// names it and its three lists take the room of four), sorts them, writes them as a text report or a CSV
// file, and opens the draw table and the charts. It is modeless and made anew at each opening; what must
// outlast it (the history with its statistics, the start draw, the sort direction) lives in the AnalysisState
// it is given. Its code is split over AnalysisDialog*.cpp: opening, lists and closing here, the analysis job,
// the exports, the draw table and the charts in AnalysisDialogCommands.cpp.
class CNumbersDBAnalysisDlg final : public JobDialog
{
    Q_OBJECT

public:
    // Reads the history from `path` into the state and shows the state's
    // statistics when `analysisShown` says the last window showed them.
    CNumbersDBAnalysisDlg(QWidget* parent, Prompter& prompter, AnalysisState& state, HistoryStore& history,
                          bool analysisShown);
    ~CNumbersDBAnalysisDlg() override;
    CNumbersDBAnalysisDlg(const CNumbersDBAnalysisDlg&) = delete;
    CNumbersDBAnalysisDlg& operator=(const CNumbersDBAnalysisDlg&) = delete;

    // The history was changed elsewhere: the statistics shown no longer hold.
    // The lists go back to the digits only, the exports are disabled and the
    // draws are read from the file again.
    void OnHistoryChanged();
    // The open draw table, or nullptr.
    CNumbersDemehyouDialog* DrawTable() const;
    // The open charts window ("グラフ"), or nullptr.
    AnalysisChartsDialog* Charts() const;
    // Where the charts learn the cells the last applied number prediction
    // picked; without a source they mark none.
    void SetPredictedCellsSource(std::function<std::vector<int>()> source);

    // Every way of closing ("終了", Esc, Enter, the close box) ends here: an
    // analysis under way is stopped and its statistics dropped, the draw
    // table closes, and the view is told (WM_ANALYSIS_CLOSED).
    void done(int result) override;

    // Whether the lists show the statistics of an analysis that ended.
    bool AnalysisShown() const { return m_analysisShown; }

signals:
    // WM_ANALYSIS_CLOSED: whether the window showed statistics when it closed.
    void Closed(bool analysisShown);
    // An analysis job started or ended: the prediction commands read the
    // statistics only while none runs.
    void RunningChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Opening, the lists and closing (AnalysisDialog.cpp).
    kestrun::Game Game() const;
    int PositionCount() const;
    // The list of the game's position.
    QTableView& List(int position) const;
    void LayOutNumbers3();
    void SetUpLists();
    void FitColumns();
    void FitTenRows();
    void MakeResizable();
    void GrowToShowTheLists();
    void ConnectControls();
    void ReadHistory();
    void SetStartDrawRange();
    void ShowStatistics();
    void ShowNoStatistics();
    void ShowChanceSummary();
    void OnHeaderClicked(std::size_t position, int column);
    void ReadStartDraw();
    QPushButton& Button(int id) const;

    // The analysis, the exports, the draw table and the charts
    // (AnalysisDialogCommands.cpp).
    void OnAnalyse();
    void OnAnalysisDone(CNumbersDataBase analysed);
    void EndRunning();
    PositionListRows ShownLists() const;
    void OnTextExport();
    void OnCsvExport();
    void OnDrawTable();
    void OnDrawTableClosed();
    void OnCharts();
    void ShowChartsAnalysis();

    AnalysisState& m_state;
    HistoryStore& m_history;
    bool m_analysisShown;
    bool m_closed = false;
    DrawListModel m_drawModel;
    std::vector<StatisticsListModel*> m_positionModels; // one per position of the game
    StatisticsMarks m_marks;                            // of the statistics shown, for the exports
    std::vector<FrozenFirstColumn*> m_frozenDigits;     // children of the lists
    int m_usualRowHeight = 0;                           // as the style has the rows
    QPointer<CNumbersDemehyouDialog> m_drawTable;
    QPointer<AnalysisChartsDialog> m_charts;
    std::function<std::vector<int>()> m_predictedCells;
    DialogResizing* m_resizing = nullptr; // a child of the window
};

} // namespace kestrun
