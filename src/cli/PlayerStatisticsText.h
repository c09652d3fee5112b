#pragma once

#include <string>
#include <vector>

#include "analysis/PlayerRates.h"

namespace kestrun {

// `analyze --player-stats`: each table of the statistics players look for
// under its title, a header line and one line per rate, the cells separated
// by tabs as the window's columns, then the table's summary and note; UTF-8.
std::string PlayerStatisticsText(const std::vector<PlayerRateTable>& tables);

} // namespace kestrun
