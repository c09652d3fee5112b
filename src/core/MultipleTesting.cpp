#include "core/MultipleTesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/text/Format.h"

namespace kestrun {

namespace {

constexpr double kBandLow = 0.025;
constexpr double kBandHigh = 0.975;

// The chance of exactly k successes, through logarithms so that thousands
// of trials neither overflow nor vanish to 0 too early.
double BinomialProbability(std::int64_t k, std::int64_t n, double p)
{
    if (p <= 0.0 || p >= 1.0) {
        return k == (p <= 0.0 ? 0 : n) ? 1.0 : 0.0;
    }
    const auto kd = static_cast<double>(k);
    const auto nd = static_cast<double>(n);
    return std::exp(LogChoose(nd, kd) + kd * std::log(p) + (nd - kd) * std::log1p(-p));
}

// The tail from k away from the mean, summed term by term so that a tiny
// tail keeps its digits; past the mode the terms only fall, and the sum stops
// once they no longer change it.
double TailFrom(std::int64_t k, std::int64_t n, double p, std::int64_t step)
{
    double sum = 0.0;
    for (std::int64_t i = k; i >= 0 && i <= n; i += step) {
        const double term = BinomialProbability(i, n, p);
        sum += term;
        if (term < sum * std::numeric_limits<double>::epsilon()) {
            break;
        }
    }
    return std::min(1.0, sum);
}

std::int64_t SmallestCountReaching(double level, std::int64_t n, double p)
{
    double sum = 0.0;
    for (std::int64_t k = 0; k < n; ++k) {
        sum += BinomialProbability(k, n, p);
        if (sum >= level) {
            return k;
        }
    }
    return n;
}

double LogGamma(double x)
{
    int sign = 0;
    return lgamma_r(x, &sign);
}

} // namespace

double LogChoose(double n, double k)
{
    return LogGamma(n + 1.0) - LogGamma(k + 1.0) - LogGamma(n - k + 1.0);
}

std::vector<double> HolmAdjusted(const std::vector<double>& pValues)
{
    std::vector<std::size_t> order(pValues.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order,
                             [&pValues](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(pValues.size());
    double running = 0.0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const double scaled = pValues[order[rank]] * static_cast<double>(order.size() - rank);
        running = std::max(running, std::min(1.0, scaled));
        adjusted[order[rank]] = running;
    }
    return adjusted;
}

double BinomialTwoSidedPValue(std::int64_t successes, std::int64_t trials, double probability)
{
    if (trials <= 0) {
        return 1.0;
    }
    // The tail on the count's side of the mean is summed; the other follows
    // from it, as both hold the count itself.
    const bool below = static_cast<double>(successes) <= static_cast<double>(trials) * probability;
    const double near = TailFrom(successes, trials, probability, below ? -1 : 1);
    const double far = 1.0 - near + BinomialProbability(successes, trials, probability);
    return std::min(1.0, 2.0 * std::min(near, far));
}

BinomialBand BinomialChanceBand(std::int64_t trials, double probability)
{
    return {SmallestCountReaching(kBandLow, trials, probability),
            SmallestCountReaching(kBandHigh, trials, probability)};
}

std::string PValueText(double pValue)
{
    return pValue >= 0.01 ? Format("%.2f", pValue) : Format("%.3f", pValue);
}

} // namespace kestrun
