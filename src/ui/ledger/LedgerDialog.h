// LedgerDialog: the ledger of purchases (id::LedgerDialog).
#pragma once

#include <QDialog>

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

// "購入記録": every draw of every purchase recorded, judged against the
// history with that draw's prizes, in a table; the totals of everything, a
// year or a month; the running balance beside what random lines of the same
// counts would have left; the table as CSV; deleting a record (asked
// first); and a record's lines opened as a new plan. Refresh judges it all
// again when the history changes.
class LedgerDialog final : public QDialog
{
    Q_OBJECT

public:
    // `openAsPlan` makes a record's lines the plan; false when the player
    // kept the plan there was.
    LedgerDialog(QWidget* parent, Prompter& prompter, std::string ledgerPath, HistoryStore& history,
                 std::function<bool(const LedgerRecord&)> openAsPlan);
    ~LedgerDialog() override;
    LedgerDialog(const LedgerDialog&) = delete;
    LedgerDialog& operator=(const LedgerDialog&) = delete;

    // Reads the ledger and the history again and judges every draw anew.
    void Refresh();
    const LedgerTableModel& Table() const { return m_model; }

private:
    void ReadRecords();
    void FillPeriods(const std::vector<DrawSettlement>& settlements);
    void ShowTotals();
    void ShowChart(const std::vector<DrawSettlement>& settlements);
    std::optional<std::int64_t> SelectedRecordId() const;
    const LedgerRecord* RecordOf(std::int64_t id) const;
    void OnDelete();
    void OnOpenPlan();
    void OnSaveCsv();

    Prompter& m_prompter;
    const std::string m_ledgerPath;
    HistoryStore& m_history;
    std::function<bool(const LedgerRecord&)> m_openAsPlan;
    std::vector<LedgerRecord> m_records;
    bool m_readOnly = false;
    LedgerTableModel m_model;
    QTableView* m_table = nullptr;
    QComboBox* m_periods = nullptr;
    BalanceChart* m_chart = nullptr;
};

} // namespace kestrun
