#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/TypedText.h"
#include "ledger/LedgerSettlement.h"

namespace kestrun {

// The ledger's figures over the settled draws, and what is still open.
struct LedgerTotals {
    std::int64_t cost = 0;
    std::int64_t payout = 0;
    int openDraws = 0; // pending or with an unknown prize
    std::int64_t openCost = 0;

    std::int64_t Balance() const { return payout - cost; }
    friend bool operator==(const LedgerTotals&, const LedgerTotals&) = default;
};

// The totals of the draws whose date starts with `datePrefix` ("2024",
// "2024-03"); every draw when it is empty. A draw without a known date
// counts only when the prefix is empty.
LedgerTotals TotalsOf(const std::vector<DrawSettlement>& settlements, std::string_view datePrefix = {});

// "購入金額: N円", "当選金額: N円", "収支: N円", "回収率: X.X%" ("-" when
// nothing is settled), then "未確定: N回分 N円", a line each.
SjisText TotalsText(const LedgerTotals& totals);

} // namespace kestrun
