/*
 * Lays out a finished comparison as table rows, terminal text, CSV and one sentence about the best
 * way. Each output first reduces a MethodStanding to Figures, for the whole span or for one part,
 * and the cell and field builders read only those. Whether an adjusted p-value is present in
 * Figures decides how many cells a row gets, so the builders, the column name arrays and the CSV
 * header have to change together. Confirms picks between the plain layout and the one with a
 * choosing and a confirming part. Nothing is stored between calls.
 */
#include "backtest/ComparisonReport.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "backtest/BackTestReport.h"
#include "backtest/ClassMixText.h"
#include "core/YenText.h"
#include "core/text/ColumnText.h"
#include "core/text/Format.h"

namespace kestrun {

namespace {

constexpr std::string_view kNotKnown = "-";

// An empty path is the sign that no random players were replayed; the band and p-values are then
// hidden, while the expected rate is still shown.
bool HasBaselines(const ChanceVerdict& verdict)
{
    return !verdict.path.empty();
}

bool HasBaselines(const MethodStanding& standing)
{
    return HasBaselines(standing.verdict);
}

// Code that finds this true indexes parts by both ComparisonPart values, so a filled list must
// hold the ranges of both.
bool Confirms(const ComparisonResult& comparison)
{
    return !comparison.parts.empty();
}

const PartStanding& PartOf(const MethodStanding& standing, ComparisonPart part)
{
    return standing.parts[PartIndex(part)];
}

// What a way did over some draws, and where chance stands there.
struct Figures {
    std::int64_t cost = 0;
    std::int64_t payout = 0;
    // Points into the MethodStanding the figures were taken from, so Figures must not outlive it.
    // The cell builders dereference it unchecked.
    const ChanceVerdict* verdict = nullptr;
    std::optional<double> adjustedPValue; // none where nothing is adjusted
    double classMatchedPValue = 1.0;
};

// The adjusted p-value is always filled in here, which gives a row eight cells after the name and
// so the nine of kComparisonColumns.
Figures WholeFigures(const MethodStanding& standing)
{
    const BackTestTotals totals = TotalsOf(standing.result.method);
    return {totals.cost, totals.payout, &standing.verdict, standing.adjustedPValue,
            standing.classMix.verdict.pValue};
}

Figures PartFigures(const MethodStanding& standing, ComparisonPart part)
{
    const PartStanding& figures = PartOf(standing, part);
    std::optional<double> adjusted;
    // Leaving the value empty for the confirming part is what drops its cell and its CSV field; a
    // value there would shift the class-matched p-value out of its column.
    if (part == ComparisonPart::Choosing) {
        adjusted = figures.adjustedPValue;
    }
    return {figures.cost, figures.payout, &figures.verdict, adjusted, figures.classMix.verdict.pValue};
}

// The text is built by the caller before judged is looked at, so the formatting runs for ways
// without baselines too and its result is then dropped.
Utf8Text Known(bool judged, std::string text)
{
    return Utf8Text{judged ? std::move(text) : std::string(kNotKnown)};
}

// 購入金額, 当選金額, 回収率, 期待回収率, 偶然の範囲, p値 and, where adjusted, 補正p値.
ComparisonRow FullCells(const Figures& figures)
{
    const ChanceVerdict& verdict = *figures.verdict;
    const bool judged = HasBaselines(verdict);
    // The order has to follow kComparisonColumns after the name, since cells are matched to
    // columns by position alone.
    ComparisonRow cells{Utf8Text{YenText(figures.cost) + "円"},
                        Utf8Text{YenText(figures.payout) + "円"},
                        Utf8Text{PercentText(static_cast<double>(figures.payout), figures.cost)},
                        Utf8Text{PercentText(verdict.expectedPayout, verdict.cost)},
                        Known(judged, PercentText(verdict.bandLow, verdict.cost) + "〜" +
                                          PercentText(verdict.bandHigh, verdict.cost)),
                        Known(judged, PValueText(verdict.pValue))};
    if (figures.adjustedPValue) {
        cells.push_back(Known(judged, PValueText(*figures.adjustedPValue)));
    }
    // Shown or hidden by the uniform verdict's baselines, not by the class-matched verdict's own
    // path.
    cells.push_back(Known(judged, PValueText(figures.classMatchedPValue)));
    return cells;
}

// 回収率, 期待回収率, p値 and, where adjusted, 補正p値: what the window shows of a part.
ComparisonRow PartCells(const Figures& figures)
{
    const ChanceVerdict& verdict = *figures.verdict;
    const bool judged = HasBaselines(verdict);
    ComparisonRow cells{Utf8Text{PercentText(static_cast<double>(figures.payout), figures.cost)},
                        Utf8Text{PercentText(verdict.expectedPayout, verdict.cost)},
                        Known(judged, PValueText(verdict.pValue))};
    if (figures.adjustedPValue) {
        cells.push_back(Known(judged, PValueText(*figures.adjustedPValue)));
    }
    cells.push_back(Known(judged, PValueText(figures.classMatchedPValue)));
    return cells;
}

ComparisonRow Joined(ComparisonRow row, const ComparisonRow& more)
{
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

ComparisonRow RowOf(const MethodStanding& standing)
{
    return Joined({standing.name}, FullCells(WholeFigures(standing)));
}

ComparisonRow ConfirmedRowOf(const MethodStanding& standing)
{
    // One name, five cells for the choosing part and four for the confirming part make the ten of
    // kConfirmedComparisonColumns.
    return Joined(Joined({standing.name}, PartCells(PartFigures(standing, ComparisonPart::Choosing))),
                  PartCells(PartFigures(standing, ComparisonPart::Confirming)));
}

// Which of a way's verdicts a column reads.
using VerdictOf = const ChanceVerdict& (*)(const MethodStanding&);

// The return rate random lines of all the ways' counts have on average.
std::string ExpectedRate(const ComparisonResult& comparison, VerdictOf verdictOf)
{
    // Payouts and costs are summed before dividing, so a way that spends more weighs more.
    // Expected payouts of 450 on 1000 and 900 on 3000 give 1350 on 4000, 33.75%, where the plain
    // mean of the two rates would be 37.5%.
    double expected = 0.0;
    std::int64_t cost = 0;
    for (const MethodStanding& standing : comparison.methods) {
        expected += verdictOf(standing).expectedPayout;
        cost += verdictOf(standing).cost;
    }
    return PercentText(expected, cost);
}

// The expectation row: the expected return rate in each rate column given,
// of the verdict it reads.
ComparisonRow ExpectationRow(const ComparisonResult& comparison, std::size_t columns,
                             const std::vector<std::pair<std::size_t, VerdictOf>>& rates)
{
    // Cells that get no rate stay empty but are still there, so the row is as long as the others.
    // Each column in rates must be below columns.
    ComparisonRow row(columns);
    row[0] = Utf8Text{std::string(kExpectationRowName)};
    for (const auto& [column, verdictOf] : rates) {
        row[column] = Utf8Text{ExpectedRate(comparison, verdictOf)};
    }
    return row;
}

const ChanceVerdict& WholeVerdict(const MethodStanding& standing)
{
    return standing.verdict;
}

const ChanceVerdict& ChoosingVerdict(const MethodStanding& standing)
{
    return PartOf(standing, ComparisonPart::Choosing).verdict;
}

const ChanceVerdict& ConfirmingVerdict(const MethodStanding& standing)
{
    return PartOf(standing, ComparisonPart::Confirming).verdict;
}

// The rows under the columns' names, each column as wide as its widest cell.
std::string TableText(std::vector<ComparisonRow> rows, const std::vector<std::string_view>& columns)
{
    ComparisonRow header;
    for (const std::string_view column : columns) {
        header.push_back(Utf8Text{std::string(column)});
    }
    rows.insert(rows.begin(), header);
    return ColumnText(rows);
}

// One part's table as the terminal shows it: the whole table's columns, the
// confirming part's without 補正p値.
std::string PartTableText(const ComparisonResult& comparison, ComparisonPart part)
{
    std::vector<ComparisonRow> rows;
    for (const MethodStanding& standing : comparison.methods) {
        rows.push_back(Joined({standing.name}, FullCells(PartFigures(standing, part))));
    }
    // The expected rate has to come from the same part as the rows above it, because the two parts
    // cover different draws and costs.
    const VerdictOf verdictOf = part == ComparisonPart::Choosing ? ChoosingVerdict : ConfirmingVerdict;
    std::vector<std::string_view> columns(kComparisonColumns.begin(), kComparisonColumns.end());
    if (part == ComparisonPart::Confirming) {
        // The name must match the entry in kComparisonColumns exactly, since erase needs an
        // element that exists. The removed column lies to the right of column 3, so the index
        // given to ExpectationRow holds for both parts.
        columns.erase(std::ranges::find(columns, std::string_view("補正p値")));
    }
    rows.push_back(ExpectationRow(comparison, columns.size(), {{3, verdictOf}}));
    return TableText(std::move(rows), columns);
}

std::string RangeText(const PartRange& range)
{
    return "第" + std::to_string(range.firstDraw) + "回〜第" + std::to_string(range.lastDraw) + "回";
}

// A quote inside a quoted field is doubled: the name a"b,c is written as "a""b,c". Names without a
// comma, quote or line feed go out unchanged.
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
    // The expected payout and the band edges are fractions of a yen, so they are rounded to whole
    // yen first: 449.6 is passed on as 450. The cost check comes before the call, so a rate is
    // asked for only when something was bought.
    return cost > 0 ? ReturnRateText(std::llround(payout), cost) : std::string();
}

std::string PValueField(bool judged, double pValue)
{
    return judged ? Format("%.4f", pValue) : std::string();
}

// Serves both as part of the header line and as the list CsvPartColumns splits up for its prefixed
// names, so a change here reaches all three groups of columns. CsvFigures must write its fields in
// the same order.
constexpr std::string_view kCsvFigures =
    "cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value";

// The figures' CSV fields, each after a comma, in kCsvFigures' order and
// adjusted_p_value where adjusted.
std::string CsvFigures(const Figures& figures)
{
    const ChanceVerdict& verdict = *figures.verdict;
    const bool judged = HasBaselines(verdict);
    // An unknown figure leaves its field empty but keeps its comma, so later fields stay under
    // their names.
    std::string fields =
        Format(",%lld,%lld,", static_cast<long long>(figures.cost), static_cast<long long>(figures.payout)) +
        RateField(static_cast<double>(figures.payout), figures.cost) + "," +
        RateField(verdict.expectedPayout, verdict.cost) + "," +
        (judged ? RateField(verdict.bandLow, verdict.cost) : "") + "," +
        (judged ? RateField(verdict.bandHigh, verdict.cost) : "") + "," + PValueField(judged, verdict.pValue);
    if (figures.adjustedPValue) {
        fields += "," + PValueField(judged, *figures.adjustedPValue);
    }
    return fields + "," + PValueField(judged, figures.classMatchedPValue);
}

// The adjusted flag must agree with what PartFigures fills in for that part, or the header and the
// rows differ in length.
std::string CsvPartColumns(std::string_view prefix, bool adjusted)
{
    std::string columns =
        std::string(",") + std::string(prefix) + "first_draw," + std::string(prefix) + "last_draw";
    std::string_view figures = kCsvFigures;
    // Cuts the list at its commas. After the last name find returns npos, which min turns into the
    // size, and start then passes the size and ends the loop. For "cost,payout" the pieces are 0
    // to 4 and 5 to 11, and start becomes 12.
    for (std::size_t start = 0; start <= figures.size();) {
        const std::size_t end = std::min(figures.find(',', start), figures.size());
        columns += "," + std::string(prefix) + std::string(figures.substr(start, end - start));
        start = end + 1;
    }
    return columns + (adjusted ? "," + std::string(prefix) + "adjusted_p_value" : "") + "," +
           std::string(prefix) + "class_matched_p_value";
}

std::string CsvPart(const MethodStanding& standing, const PartRange& range, ComparisonPart part)
{
    return Format(",%lld,%lld", static_cast<long long>(range.firstDraw),
                  static_cast<long long>(range.lastDraw)) +
           CsvFigures(PartFigures(standing, part));
}

// The way the draws can tell with the lowest adjusted p-value, the lower
// p-value among equals, then the first; nullptr when none can be told.
const MethodStanding* BestAfterAdjustment(const ComparisonResult& comparison)
{
    // The result points into comparison.methods and is valid only as long as that list is.
    const MethodStanding* best = nullptr;
    for (const MethodStanding& standing : comparison.methods) {
        if (!HasBaselines(standing) || !standing.verdict.decidable) {
            continue;
        }
        // Ties are common with Holm, because an adjusted value is never below that of a smaller
        // p-value. With three ways at 0.02, 0.021 and 0.03 all are adjusted to 0.06, and the plain
        // p-value then picks 0.02. The strict comparison keeps the earlier way when both values
        // are equal.
        if (best == nullptr || std::pair(standing.adjustedPValue, standing.verdict.pValue) <
                                   std::pair(best->adjustedPValue, best->verdict.pValue)) {
            best = &standing;
        }
    }
    return best;
}

constexpr std::string_view kTooFewToTell = "検証した回数が少なすぎて、いちばん良い方法は判断できません。";

// The best of the choosing part, and how it did where it was not chosen.
std::string ConfirmationText(const MethodStanding& chosen)
{
    const PartStanding& choosing = PartOf(chosen, ComparisonPart::Choosing);
    const ChanceVerdict& confirming = PartOf(chosen, ComparisonPart::Confirming).verdict;
    std::string text = "選ぶ範囲でいちばん良いのは「" + chosen.name.bytes +
                       "」です（補正p値 = " + PValueText(choosing.adjustedPValue) + "）。";
    const std::string p = "（p = " + PValueText(confirming.pValue) + "）。";
    // Must precede the p-value test, so that a p-value from too few draws is not worded as a win
    // or as chance.
    if (!confirming.decidable) {
        return text + "確かめる範囲は回数が少なすぎて、偶然の差かどうか判断できません。";
    }
    // The plain p-value is enough here, because only the one way already chosen is tested on these
    // draws.
    if (confirming.pValue < kSignificance) {
        // Beating uniform lines there may be no more than the mix of classes
        // bought there.
        const ClassMixVerdict& classMix = PartOf(chosen, ComparisonPart::Confirming).classMix;
        // Without class-matched players the p-value has nothing behind it, so no sentence is made
        // from it. The text is also empty for a play type without classes.
        const std::string beyond = HasBaselines(classMix.verdict) ? BeyondUniformText(classMix).bytes : "";
        // "でも" only where the choosing part beat chance once adjusted.
        const std::string better = std::string("確かめる範囲") +
                                   (choosing.adjustedPValue < kSignificance ? "でも" : "では") +
                                   "ランダムな買い方より良い結果です";
        // When a class explains the gain, the win and its explanation are joined by "が" into one
        // qualified statement. Otherwise the win stands as its own sentence and beyond, which may
        // be empty, follows it.
        if (!beyond.empty() && ExplainedByClasses(classMix)) {
            return text + better + "が（p = " + PValueText(confirming.pValue) + "）、" + beyond;
        }
        return text + better + p + beyond;
    }
    return text + "確かめる範囲ではランダムな買い方との差は偶然の範囲です" + p;
}

} // namespace

std::vector<std::string_view> ComparisonColumns(const ComparisonResult& comparison)
{
    if (Confirms(comparison)) {
        return {kConfirmedComparisonColumns.begin(), kConfirmedComparisonColumns.end()};
    }
    return {kComparisonColumns.begin(), kComparisonColumns.end()};
}

Utf8Text BestMethodText(const ComparisonResult& comparison)
{
    // Also true for a comparison without ways, which therefore gives the empty text and not the
    // sentence about too few draws.
    if (std::ranges::none_of(comparison.methods,
                             [](const MethodStanding& standing) { return HasBaselines(standing); })) {
        return {};
    }
    if (Confirms(comparison)) {
        // Here the choice was made on the choosing part, so BestAfterAdjustment, which ranks by
        // the whole span, is not used.
        const MethodStanding* chosen = ChosenMethod(comparison);
        return {chosen == nullptr ? std::string(kTooFewToTell) : ConfirmationText(*chosen)};
    }
    const MethodStanding* best = BestAfterAdjustment(comparison);
    if (best == nullptr) {
        return {std::string(kTooFewToTell)};
    }
    const std::string lead = "補正p値でいちばん良いのは「" + best->name.bytes + "」";
    const std::string p = "（補正p値 = " + PValueText(best->adjustedPValue) + "）。";
    // Returns before the class mix is mentioned, since there is no gain over uniform lines left to
    // explain.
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
    const bool confirms = Confirms(comparison);
    std::vector<ComparisonRow> rows;
    for (const MethodStanding& standing : comparison.methods) {
        rows.push_back(confirms ? ConfirmedRowOf(standing) : RowOf(standing));
    }
    if (confirms) {
        // Columns 1 and 6 are the return rates of the choosing and the confirming part in
        // kConfirmedComparisonColumns; in the plain layout the return rate is column 3. These
        // indexes must move with the arrays.
        rows.push_back(ExpectationRow(comparison, kConfirmedComparisonColumns.size(),
                                      {{1, ChoosingVerdict}, {6, ConfirmingVerdict}}));
    } else {
        rows.push_back(ExpectationRow(comparison, kComparisonColumns.size(), {{3, WholeVerdict}}));
    }
    return rows;
}

Utf8Text ComparisonText(const ComparisonResult& comparison)
{
    std::string text;
    if (Confirms(comparison)) {
        // The terminal does not use ComparisonRows for a confirmed comparison: each part gets its
        // own table, which has room for the amounts and the band that the window's joined rows
        // leave out.
        text = "選ぶ範囲: " + RangeText(comparison.parts[PartIndex(ComparisonPart::Choosing)]) + "\n" +
               PartTableText(comparison, ComparisonPart::Choosing) +
               "確かめる範囲: " + RangeText(comparison.parts[PartIndex(ComparisonPart::Confirming)]) + "\n" +
               PartTableText(comparison, ComparisonPart::Confirming);
    } else {
        text = TableText(ComparisonRows(comparison), ComparisonColumns(comparison));
    }
    text +=
        "補正p値: 比較した方法の数で補正したp値（Holm）。いちばん良い方法を選ぶときはこちらを読みます。\n";
    if (Confirms(comparison)) {
        text += "確かめる範囲のp値: 選ぶ範囲で選んだ1つの方法だけを確かめるので、補正しません。\n";
    }
    // The sentence is empty without baselines, and the check keeps a blank line from being added
    // then.
    if (const Utf8Text best = BestMethodText(comparison); !best.bytes.empty()) {
        text += best.bytes + "\n";
    }
    return {text};
}

Utf8Text ComparisonCsv(const ComparisonResult& comparison)
{
    const bool confirms = Confirms(comparison);
    // These ten columns cover the whole span and are the same with or without parts, so a reader
    // of the plain layout finds them in the same places. A confirmed comparison appends eleven for
    // the choosing part and ten for the confirming part, 31 in all.
    std::string csv = "method," + std::string(kCsvFigures) + ",adjusted_p_value,class_matched_p_value";
    if (confirms) {
        csv += CsvPartColumns("choice_", true) + CsvPartColumns("confirm_", false);
    }
    csv += "\n";
    for (const MethodStanding& standing : comparison.methods) {
        csv += CsvField(standing.name) + CsvFigures(WholeFigures(standing));
        if (confirms) {
            // The order of the two parts must be that of the prefixed columns in the header. The
            // draw range is the comparison's, so it repeats unchanged on each row.
            csv += CsvPart(standing, comparison.parts[PartIndex(ComparisonPart::Choosing)],
                           ComparisonPart::Choosing) +
                   CsvPart(standing, comparison.parts[PartIndex(ComparisonPart::Confirming)],
                           ComparisonPart::Confirming);
        }
        csv += "\n";
    }
    return {csv};
}

} // namespace kestrun
