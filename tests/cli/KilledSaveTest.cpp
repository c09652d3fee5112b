// kestrun-cli killed with SIGKILL at random moments while it saves over good
// files: every file is afterwards the old one or the new one, whole, and the
// next successful save leaves no temporary file behind.
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "CliProcess.h"
#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "ledger/LedgerFile.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kKills = 50;
const std::string kFullGrid = "0123456789/0123456789/0123456789/0123456789";

std::string Bytes(const fs::path& path)
{
    const auto bytes = ReadWholeFile(path.string());
    return bytes ? *bytes : std::string("<unreadable>");
}

// How long one uninterrupted run takes, so the kills land across it.
std::chrono::microseconds TimeOf(const fs::path& folder, const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FinishCli(StartCli(folder, args)), 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

bool HoldsTemporaryFiles(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with(kTemporarySuffix)) {
            return true;
        }
    }
    return false;
}

// The files a command writes, as they were before it and as it leaves them.
struct SavedFile {
    fs::path path;
    std::string before;
    std::string after;
};

class KilledSaveTest : public ::testing::Test
{
protected:
    // Runs `args` once to learn the new files and its duration, then kills it
    // kKills times at random moments, each time over the old files.
    void KillWhileSaving(const std::vector<std::string>& args, std::vector<SavedFile> files,
                         const std::function<void()>& restoreOldFiles)
    {
        restoreOldFiles();
        for (SavedFile& file : files) {
            file.before = Bytes(file.path);
        }
        const auto duration = TimeOf(m_folder.Path(), args);
        for (SavedFile& file : files) {
            file.after = Bytes(file.path);
            ASSERT_NE(file.after, file.before) << file.path;
        }
        std::mt19937 random(20261215);
        // Twice the measured time, so kills still reach past the end of a
        // slower run on a busy machine.
        std::uniform_int_distribution<long> delay(0, duration.count() * 2);
        int leftOld = 0;
        int leftNew = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            restoreOldFiles();
            const pid_t child = StartCli(m_folder.Path(), args);
            ASSERT_GT(child, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ::kill(child, SIGKILL);
            FinishCli(child);
            for (const SavedFile& file : files) {
                const std::string now = Bytes(file.path);
                ASSERT_TRUE(now == file.before || now == file.after)
                    << file.path << " is neither the old nor the new file after kill " << kill;
            }
            (Bytes(files.front().path) == files.front().after ? leftNew : leftOld) += 1;
        }
        // The kills fell across the whole run, before the save and after it.
        EXPECT_GT(leftOld, 0);
        EXPECT_GT(leftNew, 0);
        // A save that runs to its end clears what the killed ones left.
        ASSERT_EQ(FinishCli(StartCli(m_folder.Path(), args)), 0);
        EXPECT_FALSE(HoldsTemporaryFiles(m_folder.Path()));
    }

    TemporaryFolder m_folder;
};

TEST_F(KilledSaveTest, APlanOfTenThousandLinesIsTheOldOrTheNewOne)
{
    const fs::path plan = m_folder.Path() / "plan.krn";
    const fs::path old = m_folder.Path() / "old.krn";
    ASSERT_EQ(FinishCli(StartCli(m_folder.Path(), {"create", "old.krn", "--grid", "0123/4/5/6"})), 0);
    KillWhileSaving({"create", "plan.krn", "--grid", kFullGrid}, {{plan, {}, {}}},
                    [&] { fs::copy_file(old, plan, fs::copy_options::overwrite_existing); });
}

TEST_F(KilledSaveTest, ADatabaseAndItsDetailsAreTheOldOrTheNewOnes)
{
    const fs::path database = m_folder.Path() / "n4.dat";
    const fs::path details = m_folder.Path() / "n4.details.csv";
    const std::string history = BundledHistoryPath();
    ASSERT_TRUE(WriteFileAtomically(m_folder.PathOf("few.csv"), "draw_no,draw_date,winning_number\n"
                                                                "7053,2026-08-20,1234\n"));
    ASSERT_EQ(FinishCli(StartCli(m_folder.Path(), {"db", "--file", "few.dat", "import", "few.csv"})), 0);
    KillWhileSaving(
        {"db", "--file", "n4.dat", "import", history}, {{database, {}, {}}, {details, {}, {}}}, [&] {
            fs::copy_file(m_folder.Path() / "few.dat", database, fs::copy_options::overwrite_existing);
            fs::copy_file(m_folder.Path() / "few.details.csv", details, fs::copy_options::overwrite_existing);
        });
}

// An SQLite file is not compared byte for byte: after every kill the ledger
// opens and holds the records before it, and the new one whole or not at all.
TEST_F(KilledSaveTest, ARecordOfTenThousandLinesIsWholeOrAbsent)
{
    const std::string ledger = m_folder.PathOf("Numbers4Ledger.sqlite");
    ASSERT_EQ(FinishCli(StartCli(m_folder.Path(), {"create", "plan.krn", "--grid", kFullGrid})), 0);
    const std::vector<std::string> add{"ledger", "--file",   ledger,   "--db", "n4.dat",
                                       "add",    "plan.krn", "--draw", "100"};
    const auto duration = TimeOf(m_folder.Path(), add);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<long> delay(0, duration.count() * 2);
    std::size_t records = 1;
    int added = 0;
    int absent = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = StartCli(m_folder.Path(), add);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        FinishCli(child);
        const auto contents = ReadLedger(ledger);
        ASSERT_TRUE(contents) << "the ledger does not open after kill " << kill;
        ASSERT_TRUE(contents->records.size() == records || contents->records.size() == records + 1) << kill;
        for (const LedgerRecord& record : contents->records) {
            ASSERT_EQ(record.lines.Size(), 10000u) << "a partial record after kill " << kill;
        }
        (contents->records.size() == records ? absent : added) += 1;
        records = contents->records.size();
    }
    EXPECT_GT(added, 0);
    EXPECT_GT(absent, 0);
}

} // namespace
} // namespace kestrun
