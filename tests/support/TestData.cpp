/*
 * Returns paths that the build fixes through macros; whether a file exists there is left to the
 * caller.
 */
#include "TestData.h"

namespace kestrun {

std::string TestDataPath(std::string_view name)
{
    return std::string(KESTRUN_TEST_DATA_DIR) + "/" + std::string(name);
}

std::string BundledHistoryPath()
{
    return std::string(KESTRUN_BUNDLED_HISTORY);
}

std::string BundledNumbers3HistoryPath()
{
    return std::string(KESTRUN_BUNDLED_NUMBERS3_HISTORY);
}

} // namespace kestrun
