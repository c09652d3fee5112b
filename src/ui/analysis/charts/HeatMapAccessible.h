// HeatMapAccessible: the heat map as a screen reader reads it.
#pragma once

namespace kestrun {

// Makes every heat map read as a table of its 40 rates, a row per position and
// a column per digit, each cell named by its position, digit and rate; the
// map's description names the highest and the lowest rate.
void InstallHeatMapReader();

} // namespace kestrun
