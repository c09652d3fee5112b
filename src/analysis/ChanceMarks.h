#pragma once

#include <string>
#include <vector>

#include "analysis/StatisticsText.h"
#include "core/Game.h"
#include "core/text/TypedText.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// Which rates of the lists fair draws would explain. In a fair draw every
// position shows each digit with chance 1/10, whatever the other positions
// and the draws before show; so each rate counts successes of independent
// trials with a known chance, and an exact binomial test tells how unusual
// it is. The cycle, the last appearance and the best next digits are no
// rates of trials and stay unmarked; the cycle only restates the appearance
// rate.

// One cell's rate beside fair draws.
struct RateMark {
    double rate = 0.0;           // as the list shows it, in percent
    double expected = 0.0;       // what fair draws give on average, in the list's percent
    double adjustedPValue = 1.0; // two-sided, Holm-adjusted over the kind's cells of the table
    bool outside = false;        // the adjusted p-value is below 5 %
};

// One kind of rate, cell by cell (position × 10 + digit).
struct RateMarks {
    StatisticsColumn column;
    std::vector<RateMark> cells;
};

// The marks of every rate column of a game's lists, in their order.
struct StatisticsMarks {
    Game game = Game::Numbers4;
    std::vector<RateMarks> rates;

    // The mark of a rate column's cell, or none for a column without a
    // chance of its own or before an analysis.
    const RateMark* Find(StatisticsColumn column, int position, int digit) const;
};

// The rate columns that carry marks, left to right: 出現率, 連続率 and the
// classes' rates of the game.
std::vector<StatisticsColumn> MarkedColumnsOf(Game game);

// Under fair draws: the appearance rate's trials are the analysed draws
// (1/10); the consecutive rate's the appearances after a draw (1/10); a
// class rate's the appearances, the other positions holding the digit as
// often as the class needs (オール 0.1 %, トリプル 2.7 %, ダブル 24.3 %,
// シングル 72.9 %; ナンバーズ3 トリプル 1 %, ダブル 18 %, シングル 81 %). The
// statistics must have been computed.
StatisticsMarks ChanceMarksOf(const CNumbersDataBase& db);

// "出現率の判定" and so on: the title of the column of a rate's marks.
Utf8Text MarkTitle(StatisticsColumn rateColumn);

// What a list tells of a rate besides its value, UTF-8: "期待値 10.00%、補正p = 1.00",
// after "偶然の範囲外、" for a cell outside chance.
Utf8Text MarkNote(const RateMark& mark);

// "範囲外" for a cell outside chance, otherwise empty; the row's digit
// finds the cell, so a sorted list keeps its marks.
SjisText MarkText(const StatisticsMarks& marks, StatisticsColumn column, int position,
                  const StatisticsRow& row);

// A sentence per kind of rate, such as
// "出現率: 40件中1件が偶然の範囲外（百の位 2: 8.70%、補正p = 0.010）",
// the cells outside chance in the lists' order. Empty without marks.
std::vector<SjisText> ChanceSummaryOf(const StatisticsMarks& marks);

} // namespace kestrun
