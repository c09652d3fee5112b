#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/RandomGenerator.h"
#include "database/DrawDetails.h"
#include "ledger/LedgerRecord.h"

namespace kestrun {

inline constexpr std::size_t kLedgerRecords = 10000;
inline constexpr std::size_t kLinesPerRecord = 100;

// A player's heavy ledger: 10,000 purchases of 100 random lines, one a draw
// over the first 10,000 draws, every play type.
inline std::vector<LedgerRecord> HeavyLedger()
{
    RandomGenerator random(20261216);
    std::vector<LedgerRecord> records(kLedgerRecords);
    for (std::size_t k = 0; k < records.size(); ++k) {
        LedgerRecord& record = records[k];
        record.id = static_cast<std::int64_t>(k + 1);
        record.firstDraw = static_cast<int>(k + 1);
        record.playType = static_cast<PlayType>(k % 3);
        record.recordedAt = "2026-12-16 12:00";
        for (std::size_t line = 0; line < kLinesPerRecord; ++line) {
            record.lines.Append(PatternFromValue(static_cast<int>(random.Index(10000))));
        }
    }
    return records;
}

// Every draw with its date and all four prizes.
inline DrawDetailsStore PrizesOfEveryDraw(std::size_t draws)
{
    DrawDetailsStore details;
    for (std::size_t k = 1; k <= draws; ++k) {
        DrawDetails& drawDetails = details.At(std::to_string(k));
        drawDetails.date = "2020-01-01";
        drawDetails.prizes = {900000, 37500, 470000, 18700};
    }
    return details;
}

} // namespace kestrun
