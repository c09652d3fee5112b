// CNumbersDBAnalysisDlg: the analysis job ("分析", WM_ANALYSIS_DONE), the
// exports ("テキストファイル", "CSVファイル"), the draw table ("出目表") and the
// charts ("グラフ").
#include <QPushButton>

#include "analysis/AnalysisExport.h"
#include "analysis/DatabaseAnalysis.h"
#include "analysis/DigitStatistics.h"
#include "database/HistoryStore.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "platform/TextOutput.h"
#include "resources/ResourceIds.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/analysis/AnalysisState.h"
#include "ui/analysis/DrawTableDialog.h"
#include "ui/analysis/charts/AnalysisChartsDialog.h"

namespace kestrun {

// The job counts in its own copy of the history: a refused start, and an
// analysis dropped by closing, leave the statistics of the last finished
// analysis, the lists and the shown flag as they were.
void CNumbersDBAnalysisDlg::OnAnalyse()
{
    ReadStartDraw();
    CNumbersDataBase database = m_state.database;
    const auto startIndex = PrepareAnalysis(database, m_state.startDrawNumber);
    if (!startIndex) {
        m_prompter.Warn(this, startIndex.error().message.bytes);
        return;
    }
    m_state.running = true;
    emit RunningChanged();
    StartJob(
        [database = std::move(database), start = *startIndex](const JobContext& job) mutable {
            ComputeDigitStatistics(database, start, job.Progress());
            return database;
        },
        [this, start = *startIndex, startDraw = m_state.startDrawNumber](CNumbersDataBase analysed) {
            m_state.analysedStartIndex = start;
            m_state.workedStartDrawNumber = startDraw;
            OnAnalysisDone(std::move(analysed));
        });
}

void CNumbersDBAnalysisDlg::OnAnalysisDone(CNumbersDataBase analysed)
{
    m_state.database = std::move(analysed);
    m_drawModel.Refill();
    ShowStatistics();
    GrowToShowTheLists();
    m_analysisShown = true;
    ShowChartsAnalysis();
    EndRunning();
}

// No analysis job is under way any more, whether it ended or was dropped.
void CNumbersDBAnalysisDlg::EndRunning()
{
    if (m_state.running) {
        m_state.running = false;
        emit RunningChanged();
    }
}

PositionListRows CNumbersDBAnalysisDlg::ShownLists() const
{
    PositionListRows lists;
    for (std::size_t position = 0; position < m_positionModels.size(); ++position) {
        lists[position] = m_positionModels[position]->ShownRows();
    }
    return lists;
}

// The title names the start draw in the edit now, which may differ from the
// one the figures were computed from.
void CNumbersDBAnalysisDlg::OnTextExport()
{
    ReadStartDraw();
    SaveTextReport(*this, m_prompter,
                   {BuildAnalysisTextReport(m_state.startDrawNumber, ShownLists(), Game(), m_marks)},
                   TextFileType());
}

void CNumbersDBAnalysisDlg::OnCsvExport()
{
    SaveTextReport(*this, m_prompter, {BuildAnalysisCsv(ShownLists(), Game(), m_marks)}, CsvFileType());
}

void CNumbersDBAnalysisDlg::OnDrawTable()
{
    Button(id::analysis::DrawTableButton).setEnabled(false);
    m_drawTable = new CNumbersDemehyouDialog(this, m_state.database);
    connect(m_drawTable, &CNumbersDemehyouDialog::Closed, this, [this] { OnDrawTableClosed(); });
    m_drawTable->show();
}

CNumbersDemehyouDialog* CNumbersDBAnalysisDlg::DrawTable() const
{
    return m_drawTable;
}

void CNumbersDBAnalysisDlg::OnDrawTableClosed()
{
    Button(id::analysis::DrawTableButton).setEnabled(true);
}

// One charts window at a time: a second "グラフ" brings it forward. While a
// job rewrites the statistics the charts wait for its end.
void CNumbersDBAnalysisDlg::OnCharts()
{
    if (!m_charts) {
        m_charts = new AnalysisChartsDialog(this, m_prompter, Game());
        if (m_analysisShown && !IsJobPending()) {
            ShowChartsAnalysis();
        } else {
            m_charts->ShowNoAnalysis(m_state.database.m_drawNumbers.empty());
        }
    }
    m_charts->show();
    m_charts->raise();
    m_charts->activateWindow();
}

AnalysisChartsDialog* CNumbersDBAnalysisDlg::Charts() const
{
    return m_charts;
}

void CNumbersDBAnalysisDlg::SetPredictedCellsSource(std::function<std::vector<int>()> source)
{
    m_predictedCells = std::move(source);
}

// The charts take a copy, so the next analysis job never writes under them.
void CNumbersDBAnalysisDlg::ShowChartsAnalysis()
{
    if (m_charts) {
        m_charts->ShowAnalysis(m_state.database, m_state.analysedStartIndex,
                               m_predictedCells ? m_predictedCells() : std::vector<int>{},
                               m_history.Snapshot()->Details());
    }
}

} // namespace kestrun
