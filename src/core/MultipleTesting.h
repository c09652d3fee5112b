#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrun {

// The p-value below which a figure reads as more than chance.
inline constexpr double kSignificance = 0.05;

// log C(n, k), safe to call from several threads at once (std::lgamma
// writes the global signgam).
double LogChoose(double n, double k);

// Holm's step-down adjustment of p-values tested together, in the order
// given: the smallest is scaled by their number, the next by one less, and
// so on, each at least the one before it and at most 1.
std::vector<double> HolmAdjusted(const std::vector<double>& pValues);

// The exact two-sided p-value of `successes` out of `trials` when each trial
// succeeds with `probability`: twice the smaller tail, at most 1. No trials
// tell nothing and give 1.
double BinomialTwoSidedPValue(std::int64_t successes, std::int64_t trials, double probability);

// The counts between the 2.5 % and 97.5 % points of that distribution: the
// smallest count whose lower tail reaches 2.5 % and the smallest whose lower
// tail reaches 97.5 %.
struct BinomialBand {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
BinomialBand BinomialChanceBand(std::int64_t trials, double probability);

// Two places, or three below 0.01: "0.41", "0.004"; ASCII.
std::string PValueText(double pValue);

} // namespace kestrun
