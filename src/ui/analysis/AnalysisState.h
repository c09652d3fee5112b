// AnalysisState: what the analysis window keeps from one opening to the next.
#pragma once

#include <cstddef>

#include "analysis/StatisticsSort.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The analysis window's lasting part, kept in the player's session: the window is
// created anew at each opening, its history, statistics and start draw
// outlive it, and the prediction windows take their statistics from here.
struct AnalysisState {
    // The history read at the last opening, with the statistics of the last
    // finished analysis in its statistics members.
    CNumbersDataBase database;
    // id::analysis::StartDrawEdit: the first draw of the analysed range.
    int startDrawNumber = 1;
    // The start draw of the last analysis that ran: the one the next session
    // offers, so a start that was refused is not kept.
    int workedStartDrawNumber = 1;
    // The index of the first draw the last analysis counted from; the charts
    // take the analysed range from it.
    std::size_t analysedStartIndex = 0;
    // True while an analysis job runs: the statistics it will bring replace
    // these, and the prediction commands wait for them.
    bool running = false;
    // The position lists' one sort direction: it starts ascending, flips at
    // every header click in any list and lasts as long as the program.
    SortDirection sortDirection = SortDirection::Ascending;
};

} // namespace kestrun
