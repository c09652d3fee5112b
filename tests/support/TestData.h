#pragma once

#include <string>
#include <string_view>

namespace kestrun {

// The path of a fixture file kept in tests/data, wherever the tests run.
std::string TestDataPath(std::string_view name);

} // namespace kestrun
