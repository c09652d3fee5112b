// PlayerStatisticsPage: the charts window's tab of the statistics players
// look for ("よく見る統計").
#pragma once

#include <QWidget>

#include <vector>

#include "analysis/PlayerRateMarks.h"
#include "analysis/PlayerRates.h"

class QComboBox;
class QLabel;
class QTableView;

namespace kestrun {

class PlayerRatesModel;

// One table at a time, chosen in a list (曜日別, 引っ張り, スライド,
// 合計値の分布, 位の組), each rate marked against chance over its table, with
// the table's summary and note under it.
class PlayerStatisticsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit PlayerStatisticsPage(QWidget* parent);

    void ShowStatistics(std::vector<PlayerRateTable> tables);

    // The parts a test drives.
    QComboBox& TableChoice() const { return *m_choice; }
    QTableView& Table() const { return *m_table; }
    QLabel& Summary() const { return *m_summary; }

private:
    void ShowChosenTable();

    std::vector<PlayerRateTable> m_tables;
    std::vector<std::vector<PlayerRateMark>> m_marks; // per table
    QComboBox* m_choice = nullptr;
    QTableView* m_table = nullptr;
    PlayerRatesModel* m_model = nullptr;
    QLabel* m_summary = nullptr;
};

} // namespace kestrun
