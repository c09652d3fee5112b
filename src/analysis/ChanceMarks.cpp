/*
 * Judges how far each digit's rates stray from what fair draws would give. RateKindsOf describes a
 * rate by its column, its chance and a function that takes successes and trials from the database;
 * MarksOfKind applies that to every cell of the game, then adjusts the p-values of the kind
 * together. ChanceMarksOf collects the results, and the lookups and texts work from them without
 * the database. The statistics must be computed first, since a missing cell simply counts as 0.
 * Cells are ordered position × 10 + digit throughout.
 */
#include "analysis/ChanceMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "analysis/DigitStatistics.h"
#include "core/DecimalText.h"
#include "core/DigitGrid.h"
#include "core/MultipleTesting.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

constexpr double kDigitChance = 0.1;

// One cell's count beside the trials it was counted over, and the number the
// list divides it by.
struct CellCount {
    std::int64_t successes = 0;
    std::int64_t trials = 0;
    // Kept apart from `trials` because the two can differ: a digit with 40 appearances, one of
    // them in the first analysed draw, has 39 trials for the consecutive rate, while the list
    // divides by 40.
    std::int64_t shownWhole = 0;
};

std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

// A vector too short for the cell reads as 0, so statistics that hold fewer cells are not read out
// of bounds.
std::int64_t At(const std::vector<std::int32_t>& counts, std::size_t cell)
{
    return cell < counts.size() ? counts[cell] : 0;
}

// Every analysed draw with a digit at the position is a trial.
CellCount AppearanceCount(const CNumbersDataBase& db, int position, int digit)
{
    // Adding up the ten digits' counts leaves out draws without a counted digit here, whereas
    // DrawCount, the list's divisor, includes them.
    std::int64_t draws = 0;
    for (int other = 0; other < kDigitCount; ++other) {
        draws += At(db.m_appearanceCount, Cell(position, other));
    }
    return {At(db.m_appearanceCount, Cell(position, digit)), draws,
            static_cast<std::int64_t>(db.DrawCount())};
}

// The digit's appearances right after an analysed draw with a digit at the
// same position are the trials: the transitions into it.
CellCount ConsecutiveCount(const CNumbersDataBase& db, int position, int digit)
{
    std::int64_t afterADraw = 0;
    // `from` runs over the digit of the earlier draw and `digit` is fixed as the later one, so
    // this sums one column of the transition table, not a row.
    for (int from = 0; from < kDigitCount; ++from) {
        const std::size_t cell = Cell(position, from);
        if (cell < db.m_transitionCount.size()) {
            afterADraw += db.m_transitionCount[cell][static_cast<std::size_t>(digit)];
        }
    }
    const std::size_t cell = Cell(position, digit);
    return {At(db.m_consecutiveCount, cell), afterADraw, At(db.m_appearanceCount, cell)};
}

// Returns a reference into the database, so the result must not outlive it. Single is the default
// branch, here and in Multiplicity.
const std::vector<std::int32_t>& ClassCounts(const CNumbersDataBase& db, NumberClass numberClass)
{
    switch (numberClass) {
    case NumberClass::All:
        return db.m_allCount;
    case NumberClass::Triple:
        return db.m_tripleCount;
    case NumberClass::Double:
        return db.m_doubleCount;
    default:
        return db.m_singleCount;
    }
}

// How many places of a number hold the digit in the class's cell, itself
// included.
int Multiplicity(NumberClass numberClass)
{
    switch (numberClass) {
    case NumberClass::All:
        return 4;
    case NumberClass::Triple:
        return 3;
    case NumberClass::Double:
        return 2;
    default:
        return 1;
    }
}

// Exactly `multiplicity` − 1 of the other positions hold the digit.
double ClassChance(Game game, NumberClass numberClass)
{
    // A binomial probability. For トリプル in ナンバーズ4, others = 3 and equal = 2: ways goes 1, 3, 3, and
    // 3 × 0.1² × 0.9 = 0.027. The integer division leaves no remainder, because after each step
    // `ways` is itself a binomial coefficient.
    const int others = StatisticsPositionCount(game) - 1;
    const int equal = Multiplicity(numberClass) - 1;
    int ways = 1;
    for (int k = 0; k < equal; ++k) {
        ways = ways * (others - k) / (k + 1);
    }
    return ways * std::pow(kDigitChance, equal) * std::pow(1.0 - kDigitChance, others - equal);
}

// How one kind of rate is counted and what fair draws give it.
struct RateKind {
    StatisticsColumn column;
    double chance;
    // Takes the position, then the digit.
    std::function<CellCount(const CNumbersDataBase&, int, int)> count;
};

// The order here sets the order of the marked columns, of the computed marks and of the summary
// sentences.
std::vector<RateKind> RateKindsOf(Game game)
{
    std::vector<RateKind> kinds{{kAppearanceRateColumn, kDigitChance, AppearanceCount},
                                {kConsecutiveRateColumn, kDigitChance, ConsecutiveCount}};
    for (const MultiplicityColumns& shown : MultiplicityColumnsOf(game)) {
        kinds.push_back(
            {shown.rate, ClassChance(game, shown.numberClass),
             [numberClass = shown.numberClass](const CNumbersDataBase& db, int position, int digit) {
                 const std::size_t cell = Cell(position, digit);
                 const std::int64_t appearances = At(db.m_appearanceCount, cell);
                 return CellCount{At(ClassCounts(db, numberClass), cell), appearances, appearances};
             }});
    }
    return kinds;
}

// A digit that did not appear has a whole of 0; it gets 0 % instead of a division by zero.
double Percent(double part, std::int64_t whole)
{
    return whole == 0 ? 0.0 : part / static_cast<double>(whole) * 100.0;
}

// Works in two passes, because Holm's adjustment needs all p-values of the kind before it can
// settle any one of them.
RateMarks MarksOfKind(const CNumbersDataBase& db, const RateKind& kind)
{
    RateMarks marks{kind.column, {}};
    std::vector<double> pValues;
    for (int position = 0; position < StatisticsPositionCount(db.m_game); ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            const CellCount count = kind.count(db, position, digit);
            // Rate and expectation share the list's divisor so that they can be compared directly.
            // With 39 trials shown over 40 appearances the expected rate is 0.1 × 39 / 40 = 9.75
            // %, not 10 %. The push order makes the index equal to position × 10 + digit, on which
            // Find and OutsideCellText rely.
            marks.cells.push_back(
                {Percent(static_cast<double>(count.successes), count.shownWhole),
                 Percent(kind.chance * static_cast<double>(count.trials), count.shownWhole)});
            // Tests the whole counts, not the percentages, and uses the real trials rather than
            // the list's divisor.
            pValues.push_back(BinomialTwoSidedPValue(count.successes, count.trials, kind.chance));
        }
    }
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    for (std::size_t cell = 0; cell < marks.cells.size(); ++cell) {
        marks.cells[cell].adjustedPValue = adjusted[cell];
        // Strictly below: an adjusted value equal to the limit still counts as chance.
        marks.cells[cell].outside = adjusted[cell] < kSignificance;
    }
    return marks;
}

std::string RateName(StatisticsColumn column)
{
    switch (column) {
    case kAppearanceRateColumn:
        return "出現率";
    case kConsecutiveRateColumn:
        return "連続率";
    default:
        // The game is not known here, so the classes of ナンバーズ4 are searched; they include those of
        // ナンバーズ3. A column that is no rate gets an empty name.
        for (const MultiplicityColumns& shown : MultiplicityColumnsOf(Game::Numbers4)) {
            if (shown.rate == column) {
                return NumberClassName(shown.numberClass).bytes + "率";
            }
        }
        return {};
    }
}

// "百の位 2: 8.70%、補正p = 0.010", UTF-8.
std::string OutsideCellText(Game game, std::size_t cell, const RateMark& mark)
{
    // Undoes the cell index: cell 12 is position 1, digit 2, which is "百の位 2" in ナンバーズ4.
    const auto position = static_cast<int>(cell) / kDigitCount;
    const auto digit = static_cast<int>(cell) % kDigitCount;
    return PositionName(game, position).bytes + Format(" %d: %.2f%%、補正p = ", digit, mark.rate) +
           PValueText(mark.adjustedPValue);
}

std::string KindSummary(Game game, const RateMarks& kind)
{
    std::vector<std::string> outside;
    for (std::size_t cell = 0; cell < kind.cells.size(); ++cell) {
        if (kind.cells[cell].outside) {
            outside.push_back(OutsideCellText(game, cell, kind.cells[cell]));
        }
    }
    std::string sentence =
        RateName(kind.column) + Format(": %zu件中%zu件が偶然の範囲外", kind.cells.size(), outside.size());
    // The bracketed list appears only when there is something in it; otherwise the sentence ends
    // after the two counts.
    if (!outside.empty()) {
        sentence += "（";
        for (std::size_t k = 0; k < outside.size(); ++k) {
            sentence += (k == 0 ? "" : "／") + outside[k];
        }
        sentence += "）";
    }
    return sentence;
}

} // namespace

Utf8Text MarkTitle(StatisticsColumn rateColumn)
{
    return {RateName(rateColumn) + "の判定"};
}

const RateMark* StatisticsMarks::Find(StatisticsColumn column, int position, int digit) const
{
    const auto kind = std::ranges::find(rates, column, &RateMarks::column);
    const std::size_t cell = Cell(position, digit);
    // The digit needs its own check, since position 0 with digit 10 would otherwise land on
    // position 1's digit 0. A negative index turns into a huge unsigned one and fails the size
    // check. The test for a missing kind must come first, because the last one reads through the
    // iterator.
    if (kind == rates.end() || digit < 0 || digit >= kDigitCount || cell >= kind->cells.size()) {
        return nullptr;
    }
    // Points into `rates`, so it is valid only while these marks exist and are not changed.
    return &kind->cells[cell];
}

// Derived from the same kinds that ChanceMarksOf computes, so a new kind shows up in both.
std::vector<StatisticsColumn> MarkedColumnsOf(Game game)
{
    std::vector<StatisticsColumn> columns;
    for (const RateKind& kind : RateKindsOf(game)) {
        columns.push_back(kind.column);
    }
    return columns;
}

StatisticsMarks ChanceMarksOf(const CNumbersDataBase& db)
{
    StatisticsMarks marks{db.m_game, {}};
    for (const RateKind& kind : RateKindsOf(db.m_game)) {
        marks.rates.push_back(MarksOfKind(db, kind));
    }
    return marks;
}

Utf8Text MarkNote(const RateMark& mark)
{
    return {(mark.outside ? "偶然の範囲外、" : "") + Format("期待値 %.2f%%、補正p = ", mark.expected) +
            PValueText(mark.adjustedPValue)};
}

SjisText MarkText(const StatisticsMarks& marks, StatisticsColumn column, int position,
                  const StatisticsRow& row)
{
    const auto digit = static_cast<int>(ReadLeadingInteger(row[kDigitColumn].bytes));
    const RateMark* mark = marks.Find(column, position, digit);
    static const SjisText outside{Sjis("範囲外")};
    // No mark and a mark within chance give the same empty text, which the report's MarkCell turns
    // into blanks.
    return mark != nullptr && mark->outside ? outside : SjisText{};
}

std::vector<SjisText> ChanceSummaryOf(const StatisticsMarks& marks)
{
    std::vector<SjisText> sentences;
    for (const RateMarks& kind : marks.rates) {
        // KindSummary joins its pieces in UTF-8, so the finished sentence is converted here in one
        // go.
        sentences.push_back({Sjis(KindSummary(marks.game, kind))});
    }
    return sentences;
}

} // namespace kestrun
