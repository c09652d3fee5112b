// LedgerDialog: the ledger of purchases (id::LedgerDialog).
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/LedgerRecord.h"
#include "ui/ledger/LedgerTableModel.h"

class QComboBox;
class QTableView;

namespace kestrun {

class HistoryStore;

class BalanceChart;
class Prompter;

// "購入記録": every draw of every purchase recorded, of both games, judged
// against the history of its game with that draw's prizes, in a table that
// names each row's game; the rows of both games or of one (ゲーム), and the
// totals of everything, a year or a month of them; the running balance
// beside what random lines of the same counts would have left; the rows
// shown as CSV; deleting a record (asked first); and a record's lines opened
// as a new plan of its game. Refresh judges it all again when a history
// changes.
class LedgerDialog final : public QDialog
{
    Q_OBJECT

public:
    // `openAsPlan` makes a record's lines the plan; false when the player
    // kept the plan there was.
    // `histories` holds the store of each game, ナンバーズ4's first.
    LedgerDialog(QWidget* parent, Prompter& prompter, std::string ledgerPath,
                 std::array<HistoryStore*, 2> histories, std::function<bool(const LedgerRecord&)> openAsPlan);
    ~LedgerDialog() override;
    LedgerDialog(const LedgerDialog&) = delete;
    LedgerDialog& operator=(const LedgerDialog&) = delete;

    // Reads the ledger and the history again and judges every draw anew.
    void Refresh();
    const LedgerTableModel& Table() const { return m_model; }

private:
    void ReadRecords();
    std::vector<DrawSettlement> SettleRecords();
    void FillPeriods(const std::vector<DrawSettlement>& settlements);
    // The rows of the game chosen, with their chart and totals.
    void ShowChosenGame();
    void ShowTotals();
    void ShowChart(const std::vector<DrawSettlement>& settlements);
    std::optional<std::int64_t> SelectedRecordId() const;
    const LedgerRecord* RecordOf(std::int64_t id) const;
    void OnDelete();
    void OnOpenPlan();
    void OnSaveCsv();

    Prompter& m_prompter;
    const std::string m_ledgerPath;
    std::array<HistoryStore*, 2> m_histories;
    std::function<bool(const LedgerRecord&)> m_openAsPlan;
    std::vector<LedgerRecord> m_records;
    std::vector<DrawSettlement> m_settlements; // of both games
    bool m_readOnly = false;
    LedgerTableModel m_model;
    QTableView* m_table = nullptr;
    QComboBox* m_periods = nullptr;
    QComboBox* m_games = nullptr;
    BalanceChart* m_chart = nullptr;
};

} // namespace kestrun
