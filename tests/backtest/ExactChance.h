// Exact laws of random players' wins, worked out independently of the chance
// engine, for the tests that check it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kestrun::exact {

inline double LogChoose(double n, double k)
{
    return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
}

// The chance of holding h of `winners` among `lines` of `numbers`.
inline std::vector<double> Hypergeometric(int numbers, int winners, int lines)
{
    std::vector<double> chance(static_cast<std::size_t>(winners) + 1, 0.0);
    for (int held = 0; held <= std::min(winners, lines); ++held) {
        chance[static_cast<std::size_t>(held)] =
            std::exp(LogChoose(winners, held) + LogChoose(numbers - winners, lines - held) -
                     LogChoose(numbers, lines));
    }
    return chance;
}

// The law of the sum of two independent counts.
inline std::vector<double> Convolved(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> sum(a.size() + b.size() - 1, 0.0);
    for (std::size_t x = 0; x < a.size(); ++x) {
        for (std::size_t y = 0; y < b.size(); ++y) {
            sum[x + y] += a[x] * b[y];
        }
    }
    return sum;
}

// The smallest count whose cumulative chance reaches `share`.
inline std::size_t Quantile(const std::vector<double>& chance, double share)
{
    double cumulative = 0.0;
    for (std::size_t k = 0; k < chance.size(); ++k) {
        cumulative += chance[k];
        if (cumulative >= share) {
            return k;
        }
    }
    return chance.size() - 1;
}

} // namespace kestrun::exact
