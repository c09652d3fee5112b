#include <gtest/gtest.h>

#include <string>

#include "TemporaryFolder.h"
#include "core/file/FileAccess.h"

namespace kestrun {
namespace {

class FileAccessTest : public testing::Test
{
protected:
    std::string PathOf(const char* name) const { return m_folder.PathOf(name); }
    std::size_t FilesInFolder() const { return m_folder.FileCount(); }

    TemporaryFolder m_folder;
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
    EXPECT_EQ(WriteFileAtomically(PathOf("Numbers4DB.dat"), "new contents that do not fit", WriteFailingAfter(5)),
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
