/*
 * Checks that the bundled history is found from the folder of the running program, first in a
 * made-up folder tree and then beside the real test binary.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "core/file/ProgramFiles.h"
#include "database/BundledHistory.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "draw_no,winning_number\n1,0001\n";
}

TEST(BundledHistoryTest, IsFoundInstalledAndInTheBuildTree)
{
    const TemporaryFolder folder;
    const fs::path installed = folder.Path() / "usr/share/kestrun" / kBundledHistoryName;
    const fs::path built = folder.Path() / "build/share/kestrun" / kBundledHistoryName;
    Put(installed);
    Put(built);

    // The share folder is one level above usr/bin but two above build/src/cli, so the search has
    // to try both; from elsewhere/bin neither exists.
    EXPECT_EQ(FindBundledHistory(folder.Path() / "usr/bin"), installed);
    EXPECT_EQ(FindBundledHistory(folder.Path() / "build/src/cli"), built);
    EXPECT_EQ(FindBundledHistory(folder.Path() / "elsewhere/bin"), std::nullopt);
}

TEST(BundledHistoryTest, TheBuildTreeHoldsTheHistoryTheTestsRunBeside)
{
    // The test binary lies in tests/database of the build tree.
    const auto found = FindBundledHistory(ExecutableFolder());
    ASSERT_TRUE(found);
    // Far larger than the two-line sample from Put, so a stub file would fail.
    EXPECT_GT(fs::file_size(*found), 300'000U);
}

} // namespace
} // namespace kestrun
