/*
 * Checks how a bundled history is found from the folder a program runs in, once for each game. The
 * first test builds a small installed tree and a build tree in a temporary folder and asks from
 * three places; the second looks from the test binary's own folder and reads the real file's
 * range.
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
    // The stream is a temporary, so the file is closed before the lookup runs.
    std::ofstream(file) << "draw_no,winning_number\n1,0001\n";
}

class BundledHistoryTest : public ::testing::TestWithParam<Game>
{
};

TEST_P(BundledHistoryTest, IsFoundInstalledAndInTheBuildTree)
{
    const TemporaryFolder folder;
    const fs::path installed = folder.Path() / "usr/share/kestrun" / BundledHistoryName(GetParam());
    const fs::path built = folder.Path() / "build/share/kestrun" / BundledHistoryName(GetParam());
    Put(installed);
    Put(built);

    // Both files exist at once, so a lookup that ignored its starting folder would fail one of
    // these two.
    EXPECT_EQ(FindBundledHistory(folder.Path() / "usr/bin", GetParam()), installed);
    EXPECT_EQ(FindBundledHistory(folder.Path() / "build/src/cli", GetParam()), built);
    EXPECT_EQ(FindBundledHistory(folder.Path() / "elsewhere/bin", GetParam()), std::nullopt);
}

// The test binary lies in tests/database of the build tree, which holds each
// game's history whole.
TEST_P(BundledHistoryTest, TheBuildTreeHoldsTheWholeHistoryOfTheGame)
{
    const auto found = FindBundledHistory(ExecutableFolder(), GetParam());
    ASSERT_TRUE(found);
    // This range has to move along with the bundled files when draws are added to them.
    EXPECT_EQ(BundledHistoryRange(*found, GetParam()), (DrawRange{1, 7105}));
}

INSTANTIATE_TEST_SUITE_P(Games, BundledHistoryTest, ::testing::Values(Game::Numbers4, Game::Numbers3),
                         [](const ::testing::TestParamInfo<Game>& game) {
                             return game.param == Game::Numbers3 ? "Numbers3" : "Numbers4";
                         });

} // namespace
} // namespace kestrun
