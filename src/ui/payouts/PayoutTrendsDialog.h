// PayoutTrendsDialog: what paid more on average over past draws
// (id::PayoutTrendsDialog).
#pragma once

#include <cstdint>
#include <expected>

#include "backtest/PayoutTrends.h"
#include "platform/DataExchange.h"
#include "platform/JobDialog.h"

namespace kestrun {

class HistoryStore;
class PayoutTrendsTableModel;

// "当せん金の傾向": over the draws chosen (every stored draw at first), for
// every play type of the history's game, the return of a random line of each
// class and feature beside that of all lines, with its band of chance, in
// one table; under it the draws counted per play type, and the note that
// the choice of numbers changes the expected prize, never the chance of
// winning. "表示" computes it as a job, on a copy of the history.
class PayoutTrendsDialog final : public JobDialog
{
    Q_OBJECT

public:
    PayoutTrendsDialog(QWidget* parent, Prompter& prompter, HistoryStore& history);
    ~PayoutTrendsDialog() override;
    PayoutTrendsDialog(const PayoutTrendsDialog&) = delete;
    PayoutTrendsDialog& operator=(const PayoutTrendsDialog&) = delete;

private:
    void SetDefaultRange();
    void MakeResizable();
    void OnShow();
    void OnComputed(std::expected<PayoutTrends, Utf8Text> outcome);

    HistoryStore& m_history;
    DataExchange m_exchange;
    std::int32_t m_firstDraw = 0;
    std::int32_t m_lastDraw = 0;
    PayoutTrendsTableModel* m_table = nullptr;
};

} // namespace kestrun
