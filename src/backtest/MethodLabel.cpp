#include "backtest/MethodLabel.h"

#include "core/text/Format.h"

namespace kestrun {

namespace {

std::string Lines(std::size_t count)
{
    return std::to_string(count) + "口";
}

std::string Exclusions(const PredictionOptions& options)
{
    return options.excludePrevious || options.excludeFrequent || options.excludeRare ? " 除外あり" : "";
}

std::string Words(const PatternMethod& method)
{
    return "パターン予想 " + Lines(static_cast<std::size_t>(method.count)) + Exclusions(method.options);
}

std::string Words(const NumbersMethod& method)
{
    const auto& picks = method.pickCounts;
    return Format("数字予想 %d,%d,%d,%d ", picks[0], picks[1], picks[2], picks[3]) +
           (method.extractCount > 0 ? Lines(static_cast<std::size_t>(method.extractCount)) : "全部") +
           Exclusions(method.options);
}

std::string Words(const PlanMethod& method)
{
    return "現在の買い目 " + Lines(method.lines.Size());
}

std::string Words(const RandomMethod& method)
{
    return "ランダム " + Lines(static_cast<std::size_t>(method.count));
}

} // namespace

Utf8Text MethodLabel(const BackTestMethod& method)
{
    const std::string words = std::visit([](const auto& m) { return Words(m); }, method);
    return {words + " " + PlayTypeLabel(PlayTypeOf(method)).bytes};
}

} // namespace kestrun
