// PurchaseDialog: adding the plan to the ledger (id::PurchaseDialog).
#pragma once

#include <QDialog>

#include <cstdint>

#include "ledger/LedgerRecord.h"
#include "platform/DataExchange.h"

namespace kestrun {

class Prompter;

// "購入記録に追加": the first draw, the consecutive draws, the units and a
// note for the plan's lines, with the cost they come to shown as they are
// typed. OK takes them when the purchase can be recorded and says why not
// otherwise.
class PurchaseDialog final : public QDialog
{
    Q_OBJECT

public:
    // `purchase` is what the plan suggests (its lines, play type and counts).
    PurchaseDialog(QWidget* parent, Prompter& prompter, LedgerRecord purchase);

    // The purchase as OK took it.
    const LedgerRecord& Purchase() const { return m_purchase; }

    void accept() override;

private:
    void ShowCost();

    Prompter& m_prompter;
    LedgerRecord m_purchase;
    std::int32_t m_firstDraw = 0;
    std::int32_t m_drawCount = 1;
    std::int32_t m_units = 1;
    DataExchange m_exchange;
};

} // namespace kestrun
