#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/FileAccess.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

class FileAccessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   ("kestrun-file-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string PathOf(const char* name) const { return (m_folder / name).string(); }
    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
    }

    fs::path m_folder;
};

TEST_F(FileAccessTest, WritesAndReadsBackEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 200000; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    ASSERT_TRUE(WriteFileAtomically(PathOf("plan.krn"), bytes));
    EXPECT_EQ(ReadWholeFile(PathOf("plan.krn")), bytes);
    ASSERT_TRUE(WriteFileAtomically(PathOf("plan.krn"), "short"));
    EXPECT_EQ(ReadWholeFile(PathOf("plan.krn")), "short");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileAccessTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    ASSERT_TRUE(WriteFileAtomically(PathOf("Numbers4DB.dat"), "old contents"));
    std::size_t budget = 5;
    const WriteCall failsAfterFiveBytes = [&budget](int, const void*, std::size_t size) -> ssize_t {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t written = std::min(size, budget);
        budget -= written;
        return static_cast<ssize_t>(written);
    };
    EXPECT_EQ(WriteFileAtomically(PathOf("Numbers4DB.dat"), "new contents that do not fit", failsAfterFiveBytes),
              std::unexpected(FileError::WriteFailed));
    EXPECT_EQ(ReadWholeFile(PathOf("Numbers4DB.dat")), "old contents");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileAccessTest, ReportsFilesThatCannotBeOpened)
{
    EXPECT_EQ(WriteFileAtomically(PathOf("missing-folder/plan.krn"), "x"), std::unexpected(FileError::CannotOpen));
    EXPECT_EQ(ReadWholeFile(PathOf("missing.krn")), std::unexpected(FileError::CannotOpen));
}

} // namespace
} // namespace kestrun
