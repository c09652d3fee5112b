#pragma once

#include <string>
#include <string_view>

namespace kestrun {

// The path of a fixture file kept in tests/data, wherever the tests run.
std::string TestDataPath(std::string_view name);

// The public history of every draw that comes with the program (draw 1 to
// 7105, with dates and prizes): real data for imports and benchmarks.
std::string BundledHistoryPath();
// The same of ナンバーズ3 (draw 1 to 7105, with the ミニ prize).
std::string BundledNumbers3HistoryPath();

} // namespace kestrun
