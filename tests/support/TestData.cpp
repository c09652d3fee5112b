#include "TestData.h"

namespace kestrun {

std::string TestDataPath(std::string_view name)
{
    return std::string(KESTRUN_TEST_DATA_DIR) + "/" + std::string(name);
}

} // namespace kestrun
