#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/DrawReading.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The pieces the statistics are made of, shared by the analysis of a whole
// database and the one that grows draw by draw.

// Gaps from 0 to 99 are ranked; longer ones only count for the cycle.
inline constexpr std::int64_t kGapBuckets = 100;
using GapHistogram = std::array<std::int32_t, kGapBuckets>;

// The count member a digit's appearance adds to: all, triple, double or
// single, by how many of the number's places (four, or three in
// ナンバーズ3) hold the digit at `position`, itself included.
std::vector<std::int32_t>& MultiplicityCounts(CNumbersDataBase& db, std::string_view winningNumber,
                                              int position);

// The state of one digit at one position while the draws are walked.
struct DigitWalk {
    std::optional<std::int32_t> previousDrawNumber;
    double gapSum = 0.0;
    GapHistogram histogram{};

    void AddAppearance(std::int32_t drawNumber);
    double Cycle(std::int32_t appearances) const;
};

// Gap values by falling frequency, equal frequencies in rising order of value.
FrequentGapRecord RankFrequentGaps(const GapHistogram& histogram);

// Every cell's best 3 next digits from its transition counts, with N the
// number of draws in the database.
void RankTransitions(CNumbersDataBase& db, std::int64_t drawCount);

// The rates of every cell from its counts, with N the number of draws in the
// database.
void ComputeRates(CNumbersDataBase& db, std::int64_t drawCount);

} // namespace kestrun
