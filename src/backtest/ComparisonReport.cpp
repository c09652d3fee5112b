#include "backtest/ComparisonReport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backtest/BackTestReport.h"
#include "backtest/ClassMixText.h"
#include "core/YenText.h"
#include "core/text/DisplayWidth.h"
#include "core/text/Format.h"

namespace kestrun {

namespace {

constexpr std::string_view kNotKnown = "-";

bool HasBaselines(const MethodStanding& standing)
{
    return !standing.verdict.path.empty();
}

ComparisonRow RowOf(const MethodStanding& standing)
{
    const BackTestTotals totals = TotalsOf(standing.result.method);
    const ChanceVerdict& verdict = standing.verdict;
    const bool judged = HasBaselines(standing);
    const auto known = [judged](std::string text) {
        return Utf8Text{judged ? text : std::string(kNotKnown)};
    };
    return {standing.name,
            Utf8Text{YenText(totals.cost) + "円"},
            Utf8Text{YenText(totals.payout) + "円"},
            Utf8Text{PercentText(static_cast<double>(totals.payout), totals.cost)},
            Utf8Text{PercentText(verdict.expectedPayout, verdict.cost)},
            known(PercentText(verdict.bandLow, verdict.cost) + "〜" +
                  PercentText(verdict.bandHigh, verdict.cost)),
            known(PValueText(verdict.pValue)),
            known(PValueText(standing.adjustedPValue)),
            known(PValueText(standing.classMix.verdict.pValue))};
}

ComparisonRow ExpectationRow(const ComparisonResult& comparison)
{
    double expected = 0.0;
    std::int64_t cost = 0;
    for (const MethodStanding& standing : comparison.methods) {
        expected += standing.verdict.expectedPayout;
        cost += standing.verdict.cost;
    }
    ComparisonRow row;
    row[0] = Utf8Text{std::string(kExpectationRowName)};
    row[3] = Utf8Text{PercentText(expected, cost)};
    return row;
}

std::string Padded(const Utf8Text& text, std::size_t width, bool right)
{
    const std::string padding(width - std::min(width, DisplayWidth(text.bytes)), ' ');
    return right ? padding + text.bytes : text.bytes + padding;
}

std::string CsvField(const Utf8Text& text)
{
    if (text.bytes.find_first_of(",\"\n") == std::string::npos) {
        return text.bytes;
    }
    std::string quoted = "\"";
    for (const char c : text.bytes) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// The rate as the totals show it, without the sign; empty when nothing was
// bought.
std::string RateField(double payout, std::int64_t cost)
{
    return cost > 0 ? ReturnRateText(std::llround(payout), cost) : std::string();
}

std::string PValueField(bool judged, double pValue)
{
    return judged ? Format("%.4f", pValue) : std::string();
}

// The way the draws can tell with the lowest adjusted p-value, the lower
// p-value among equals, then the first; nullptr when none can be told.
const MethodStanding* BestAfterAdjustment(const ComparisonResult& comparison)
{
    const MethodStanding* best = nullptr;
    for (const MethodStanding& standing : comparison.methods) {
        if (!HasBaselines(standing) || !standing.verdict.decidable) {
            continue;
        }
        if (best == nullptr || std::pair(standing.adjustedPValue, standing.verdict.pValue) <
                                   std::pair(best->adjustedPValue, best->verdict.pValue)) {
            best = &standing;
        }
    }
    return best;
}

} // namespace

Utf8Text BestMethodText(const ComparisonResult& comparison)
{
    if (std::ranges::none_of(comparison.methods, HasBaselines)) {
        return {};
    }
    const MethodStanding* best = BestAfterAdjustment(comparison);
    if (best == nullptr) {
        return {"検証した回数が少なすぎて、いちばん良い方法は判断できません。"};
    }
    const std::string lead = "補正p値でいちばん良いのは「" + best->name.bytes + "」";
    const std::string p = "（補正p値 = " + PValueText(best->adjustedPValue) + "）。";
    if (best->adjustedPValue >= kSignificance) {
        return {lead + "ですが、補正するとその差も偶然の範囲です" + p};
    }
    // Beating uniform lines may be no more than the mix of classes bought.
    const std::string classMix =
        best->classMix.verdict.path.empty() ? std::string() : BeyondUniformText(best->classMix).bytes;
    return {lead + "で、補正してもランダムな買い方より良い結果です" + p + classMix};
}

std::vector<ComparisonRow> ComparisonRows(const ComparisonResult& comparison)
{
    std::vector<ComparisonRow> rows;
    for (const MethodStanding& standing : comparison.methods) {
        rows.push_back(RowOf(standing));
    }
    rows.push_back(ExpectationRow(comparison));
    return rows;
}

Utf8Text ComparisonText(const ComparisonResult& comparison)
{
    std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    ComparisonRow header;
    std::ranges::transform(kComparisonColumns, header.begin(),
                           [](std::string_view column) { return Utf8Text{std::string(column)}; });
    rows.insert(rows.begin(), header);
    std::array<std::size_t, kComparisonColumns.size()> widths{};
    for (const ComparisonRow& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], DisplayWidth(row[column].bytes));
        }
    }
    std::string text;
    for (const ComparisonRow& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            // Names read from the left, figures line up on the right.
            line += (column == 0 ? "" : "  ") + Padded(row[column], widths[column], column > 0);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    text +=
        "補正p値: 比較した方法の数で補正したp値（Holm）。いちばん良い方法を選ぶときはこちらを読みます。\n";
    if (const Utf8Text best = BestMethodText(comparison); !best.bytes.empty()) {
        text += best.bytes + "\n";
    }
    return {text};
}

Utf8Text ComparisonCsv(const ComparisonResult& comparison)
{
    std::string csv = "method,cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value,"
                      "adjusted_p_value,class_matched_p_value\n";
    for (const MethodStanding& standing : comparison.methods) {
        const BackTestTotals totals = TotalsOf(standing.result.method);
        const ChanceVerdict& verdict = standing.verdict;
        const bool judged = HasBaselines(standing);
        csv += CsvField(standing.name) +
               Format(",%lld,%lld,", static_cast<long long>(totals.cost),
                      static_cast<long long>(totals.payout)) +
               RateField(static_cast<double>(totals.payout), totals.cost) + "," +
               RateField(verdict.expectedPayout, verdict.cost) + "," +
               (judged ? RateField(verdict.bandLow, verdict.cost) : "") + "," +
               (judged ? RateField(verdict.bandHigh, verdict.cost) : "") + "," +
               PValueField(judged, verdict.pValue) + "," + PValueField(judged, standing.adjustedPValue) +
               "," + PValueField(judged, standing.classMix.verdict.pValue) + "\n";
    }
    return {csv};
}

} // namespace kestrun
