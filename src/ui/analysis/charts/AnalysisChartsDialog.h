// AnalysisChartsDialog: the charts of the last analysis ("グラフ").
#pragma once

#include <QDialog>

#include <cstddef>
#include <vector>

#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace kestrun {

class HeatMapPicture;
class PlayerStatisticsPage;
class Prompter;

// The analysis as pictures, one tab each: the heat map of the appearance
// rates with the last number prediction's cells framed, the appearance
// counts as bars per position, one digit's gaps between appearances with its
// cycle, the digit sums of the newest draws, and the statistics players look
// for, each rate marked against chance. The shown chart can be saved
// as a PNG file or printed. The analysis window owns it and hands it each
// finished analysis; without one it says so.
class AnalysisChartsDialog final : public QDialog
{
    Q_OBJECT

public:
    // The charts of the game's analyses; ナンバーズ3's title names it.
    AnalysisChartsDialog(QWidget* owner, Prompter& prompter, Game game = Game::Numbers4);

    // Draws the charts from a copy of the analysed history, whose statistics
    // hold an analysis of the draws from startIndex on; the details give the
    // draws' weekdays.
    void ShowAnalysis(const CNumbersDataBase& analysed, std::size_t startIndex, std::vector<int> markedCells,
                      const DrawDetailsStore& details);
    // Without an analysis the window says what to do: import a history
    // where there is none, else analyse it.
    void ShowNoAnalysis(bool historyEmpty);
    bool HasAnalysis() const { return m_hasAnalysis; }

    // The parts a test drives.
    QTabWidget& Tabs() const { return *m_tabs; }
    HeatMapPicture& HeatMap() const { return *m_heatMap; }
    QChartView& BarChart() const { return *m_barChart; }
    QChartView& GapChart() const { return *m_gapChart; }
    QChartView& SumChart() const { return *m_sumChart; }
    QComboBox& GapPosition() const { return *m_gapPosition; }
    QSpinBox& GapDigit() const { return *m_gapDigit; }
    QSpinBox& SumCount() const { return *m_sumCount; }
    PlayerStatisticsPage& PlayerStatistics() const { return *m_playerStatistics; }
    QPushButton& SaveButton() const { return *m_saveButton; }
    QPushButton& PrintButton() const { return *m_printButton; }
    // The picture of the chosen tab, as it is saved and printed.
    QWidget& ShownPicture() const;

private:
    QWidget* MakeGapPage();
    QWidget* MakeSumPage();
    QWidget* MakeButtonRow();
    void DrawGaps();
    void DrawSums();
    void EnableOutput();

    Prompter& m_prompter;
    const Game m_game;
    CNumbersDataBase m_analysed;
    std::size_t m_startIndex = 0;
    bool m_hasAnalysis = false;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_noAnalysis = nullptr;
    QTabWidget* m_tabs = nullptr;
    HeatMapPicture* m_heatMap = nullptr;
    QChartView* m_barChart = nullptr;
    QChartView* m_gapChart = nullptr;
    QChartView* m_sumChart = nullptr;
    QComboBox* m_gapPosition = nullptr;
    QSpinBox* m_gapDigit = nullptr;
    QSpinBox* m_sumCount = nullptr;
    PlayerStatisticsPage* m_playerStatistics = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_printButton = nullptr;
};

} // namespace kestrun
