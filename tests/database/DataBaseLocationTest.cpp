/*
 * Checks where the history file is looked for and how it is loaded and saved there. DataBasePath
 * prefers an existing file in the start-up directory, then an absolute data home, then the data
 * folder under the home directory, and finally the start-up directory again. LoadHistory and
 * SaveHistory add the rules for a first run: no file means no draws, and saving creates the
 * folders needed.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "database/DataBaseLocation.h"
#include "database/HistoryFile.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

class DataBaseLocationTest : public ::testing::Test
{
protected:
    void PutFile(const fs::path& path, std::string_view bytes = {}) const
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TemporaryFolder m_folder;
    // Only paths at this point: PutFile or a save creates the folders, so a test that does neither
    // sees them missing.
    const fs::path m_start = m_folder.Path() / "start";
    const fs::path m_home = m_folder.Path() / "home";
    const fs::path m_data = m_folder.Path() / "data";
};

TEST_F(DataBaseLocationTest, AFileInTheStartUpDirectoryIsKept)
{
    PutFile(m_start / "Numbers4DB.dat");
    EXPECT_EQ(DataBasePath(m_start, m_data.c_str(), m_home.c_str()), m_start / "Numbers4DB.dat");
}

// Nothing was put in the start-up directory, so the choice moves on although the target file does
// not exist yet.
TEST_F(DataBaseLocationTest, OtherwiseTheDataHomeIsUsed)
{
    EXPECT_EQ(DataBasePath(m_start, m_data.c_str(), m_home.c_str()), m_data / "kestrun" / "Numbers4DB.dat");
}

TEST_F(DataBaseLocationTest, WithoutAUsableDataHomeTheHomesDataFolderIsUsed)
{
    const fs::path inHome = m_home / ".local" / "share" / "kestrun" / "Numbers4DB.dat";
    EXPECT_EQ(DataBasePath(m_start, nullptr, m_home.c_str()), inHome);
    EXPECT_EQ(DataBasePath(m_start, "", m_home.c_str()), inHome);
    // The base directories must be absolute; a relative one is ignored.
    EXPECT_EQ(DataBasePath(m_start, "relative/data", m_home.c_str()), inHome);
}

TEST_F(DataBaseLocationTest, WithoutAHomeTheStartUpDirectoryIsUsed)
{
    EXPECT_EQ(DataBasePath(m_start, nullptr, nullptr), m_start / "Numbers4DB.dat");
}

TEST_F(DataBaseLocationTest, AMissingOrEmptyFileIsAnEmptyHistoryAndIsNotCreated)
{
    CNumbersDataBase database;
    // Filled beforehand so that a count of zero proves that loading cleared the old draws.
    database.InsertDraw("1030", "0812");
    const fs::path missing = m_data / "kestrun" / "Numbers4DB.dat";
    EXPECT_TRUE(LoadHistory(database, missing.string()));
    EXPECT_EQ(database.DrawCount(), 0u);
    EXPECT_FALSE(fs::exists(missing));

    database.InsertDraw("1030", "0812");
    PutFile(m_start / "Numbers4DB.dat");
    EXPECT_TRUE(LoadHistory(database, (m_start / "Numbers4DB.dat").string()));
    EXPECT_EQ(database.DrawCount(), 0u);
    EXPECT_TRUE(database.m_winningNumbers.empty());
}

TEST_F(DataBaseLocationTest, ADamagedFileIsStillAReadFailure)
{
    CNumbersDataBase database;
    // The length is given because the bytes contain a zero, at which a plain C string would end
    // after one byte. The file is therefore not empty and must not pass for an empty history.
    PutFile(m_start / "Numbers4DB.dat", std::string("\x02\x00\x04", 3));
    const auto loaded = LoadHistory(database, (m_start / "Numbers4DB.dat").string());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().code, DatabaseErrorCode::ReadFailed);
}

TEST_F(DataBaseLocationTest, TheFirstSaveCreatesTheDataFolder)
{
    CNumbersDataBase database;
    database.InsertDraw("1030", "0812");
    const fs::path path = m_data / "kestrun" / "Numbers4DB.dat";
    ASSERT_TRUE(SaveHistory(database, path.string()));

    CNumbersDataBase saved;
    ASSERT_TRUE(LoadHistory(saved, path.string()));
    EXPECT_EQ(saved.m_drawNumbers, std::vector<std::string>{"1030"});
    EXPECT_EQ(saved.m_winningNumbers, std::vector<std::string>{"0812"});
}

TEST_F(DataBaseLocationTest, AFolderThatCannotBeMadeIsReported)
{
    // A regular file stands where a parent folder is needed, so creating the folders must fail.
    PutFile(m_folder.Path() / "blocker");
    CNumbersDataBase database;
    const auto saved =
        SaveHistory(database, (m_folder.Path() / "blocker" / "kestrun" / "Numbers4DB.dat").string());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code, DatabaseErrorCode::CannotOpen);
}

} // namespace
} // namespace kestrun
