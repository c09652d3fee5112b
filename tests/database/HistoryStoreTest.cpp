/*
 * Exercises HistoryStore against real files in a temporary folder, setting one store's view of the
 * history against what is on disk. A test prepares the files through WriteAsAnotherProgram or a
 * store, runs Write, Refresh or ReadableSnapshot, then compares the result with the snapshot, the
 * changes noted in m_heard or the files themselves. Draw data comes from DetailsOf and WinningOf,
 * which depend on the draw number alone, so expected content can be worked out again at any point.
 */
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "database/UpdateStamp.h"

namespace kestrun {
namespace {

using Prizes = PerCategory<std::optional<std::int64_t>>;

// The day runs from 10 to 27, so it has two digits without padding: draw 7001 leaves 17 and gives
// 2026-11-27, with a first prize of 700100.
DrawDetails DetailsOf(std::int32_t draw)
{
    return {"2026-11-" + std::to_string(10 + draw % 18), Prizes{draw * 100, 84000, 546000, 42000}};
}

// The offset of 1000 keeps the result at four digits for draws from 0 up: draw 1 gives 1001 and
// draw 7001 gives 8001.
std::string WinningOf(std::int32_t draw)
{
    return std::to_string(1000 + draw % 9000);
}

// Adds the draw with its details, as an update does.
HistoryStore::Edit Add(std::int32_t draw)
{
    return [draw](HistoryState& state) -> std::expected<void, SjisMessage> {
        state.database.InsertDraw(std::to_string(draw), WinningOf(draw));
        state.details.At(std::to_string(draw)) = DetailsOf(draw);
        return {};
    };
}

class HistoryStoreTest : public ::testing::Test
{
protected:
    // What another program writes: the three files, each atomically.
    void WriteAsAnotherProgram(const std::vector<std::int32_t>& draws, const std::string& stamp) const
    {
        // Starts from an empty state and not from the files, so draws must name the whole history
        // wanted. A failed ASSERT here returns only from this helper, and the calling test goes
        // on.
        HistoryState state;
        for (const std::int32_t draw : draws) {
            ASSERT_TRUE(Add(draw)(state));
        }
        ASSERT_TRUE(SaveHistory(state.database, m_path));
        ASSERT_TRUE(SaveDrawDetails(state.database, state.details, m_path));
        ASSERT_TRUE(WriteUpdateStampText(m_path, stamp));
    }

    // The history as a program starting now reads it.
    HistoryState OnDisk() const
    {
        const HistoryStore fresh(m_path);
        const auto snapshot = fresh.Snapshot();
        EXPECT_FALSE(snapshot->LoadError());
        return snapshot->State();
    }

    static std::vector<std::string> Numbers(const HistoryState& state)
    {
        return state.database.m_drawNumbers;
    }

    // Notes in m_heard every change the store tells.
    void Hear(HistoryStore& store)
    {
        // The callback holds this, so the store must not call it after the fixture is gone. The
        // tests read m_heard without the lock right after Write or Refresh, which relies on the
        // listeners having been called before those return.
        store.Listen([this](const HistoryChange& change) {
            const std::lock_guard lock(m_heardMutex);
            m_heard.push_back(change);
        });
    }

    TemporaryFolder m_folder;
    // Initialised from m_folder, so it must stay declared after it.
    const std::string m_path = m_folder.PathOf("Numbers4DB.dat");
    std::mutex m_heardMutex;
    std::vector<HistoryChange> m_heard;
};

TEST_F(HistoryStoreTest, AWriteKeepsWhatAnotherProgramSavedSinceTheHistoryWasRead)
{
    WriteAsAnotherProgram({7001}, "");
    HistoryStore store(m_path);
    ASSERT_EQ(store.Snapshot()->DrawCount(), 1U);
    Hear(store);
    WriteAsAnotherProgram({7001, 7002, 7003}, "2026-11-20 21:00");

    // The store's snapshot still holds only 7001 here. Write has to apply the edit to the files as
    // they are now; applied to the snapshot, it would save 7001 and 7004 and lose 7002 and 7003.
    const auto written = store.Write(Add(7004));

    ASSERT_TRUE(written) << written.error().bytes;
    // The returned change counts from what was on disk just before the edit, so it names 7004
    // alone, while the listeners' change below counts from the store's last snapshot.
    EXPECT_EQ(written->added, std::vector<std::int32_t>{7004});
    const HistoryState disk = OnDisk();
    EXPECT_EQ(Numbers(disk), (std::vector<std::string>{"7001", "7002", "7003", "7004"}));
    for (const std::int32_t draw : {7001, 7002, 7003, 7004}) {
        ASSERT_NE(disk.details.Find(std::to_string(draw)), nullptr) << draw;
        EXPECT_EQ(*disk.details.Find(std::to_string(draw)), DetailsOf(draw));
    }
    EXPECT_EQ(disk.updateStamp, "2026-11-20 21:00");
    EXPECT_EQ(store.Snapshot()->State().database.m_drawNumbers, Numbers(disk));
    // The listeners knew the history before the other program's write.
    ASSERT_EQ(m_heard.size(), 1U);
    EXPECT_EQ(m_heard[0].added, (std::vector<std::int32_t>{7002, 7003, 7004}));
    EXPECT_TRUE(m_heard[0].stampChanged);
}

// Two programs, each with its own store that read the history before
// either wrote, adding draws at the same time.
TEST_F(HistoryStoreTest, TwoProgramsWritingAtOnceLoseNoDraw)
{
    // programA adds 1 to 50 and programB 51 to 100, so the ranges do not overlap and 100 draws
    // must be there at the end.
    constexpr int kEach = 50;
    HistoryStore programA(m_path);
    HistoryStore programB(m_path);
    ASSERT_TRUE(programA.Snapshot()->Empty());
    ASSERT_TRUE(programB.Snapshot()->Empty());
    std::latch start(2);
    const auto addAll = [&start](HistoryStore& store, std::int32_t first) {
        start.arrive_and_wait();
        for (std::int32_t draw = first; draw < first + kEach; ++draw) {
            const auto written = store.Write(Add(draw));
            EXPECT_TRUE(written) << draw;
            // Lets the other program take the lock now and then.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::thread threadA(addAll, std::ref(programA), 1);
    std::thread threadB(addAll, std::ref(programB), 1 + kEach);
    threadA.join();
    threadB.join();

    const HistoryState disk = OnDisk();
    ASSERT_EQ(disk.database.DrawCount(), 2U * kEach);
    for (std::int32_t draw = 1; draw <= 2 * kEach; ++draw) {
        SCOPED_TRACE(draw);
        // The draws stay in order, whichever program added them.
        const auto index = static_cast<std::size_t>(draw - 1);
        // Draw 51 must sit at index 50. Order is by number, not by text, which would put 100
        // before 2.
        EXPECT_EQ(disk.database.m_drawNumbers[index], std::to_string(draw));
        EXPECT_EQ(disk.database.m_winningNumbers[index], WinningOf(draw));
        ASSERT_NE(disk.details.Find(std::to_string(draw)), nullptr);
        EXPECT_EQ(*disk.details.Find(std::to_string(draw)), DetailsOf(draw));
    }
}

TEST_F(HistoryStoreTest, ListenersHearWhatWasAddedChangedAndRemoved)
{
    WriteAsAnotherProgram({7001, 7002, 7003}, "");
    HistoryStore store(m_path);
    Hear(store);

    // The winning number of 7001 goes from 8001 to 9999. 7003 sits at index 2 and is erased from
    // both lists, since a draw's number and winning number share an index. 7004 gets no details
    // and still counts as added.
    const auto written = store.Write([](HistoryState& state) -> std::expected<void, SjisMessage> {
        state.database.ReplaceDraw(0, "7001", "9999"); // the winning number
        state.details.At("7002").sales = 123456800;    // the details alone
        state.database.m_drawNumbers.erase(state.database.m_drawNumbers.begin() + 2);
        state.database.m_winningNumbers.erase(state.database.m_winningNumbers.begin() + 2);
        state.database.InsertDraw("7004", "0004");
        return {};
    });

    ASSERT_TRUE(written);
    // 7002, changed in its details alone, is listed beside 7001, whose winning number changed.
    const HistoryChange expected{{7004}, {7001, 7002}, {7003}, false, false};
    EXPECT_EQ(*written, expected);
    ASSERT_EQ(m_heard.size(), 1U);
    EXPECT_EQ(m_heard[0], expected);
    // A write that changes nothing is not told.
    ASSERT_TRUE(store.Write([](HistoryState&) -> std::expected<void, SjisMessage> { return {}; }));
    EXPECT_EQ(m_heard.size(), 1U);
}

TEST_F(HistoryStoreTest, AListenerThatLeftHearsNothingMore)
{
    HistoryStore store(m_path);
    int calls = 0;
    const std::size_t id = store.Listen([&calls](const HistoryChange&) { ++calls; });
    ASSERT_TRUE(store.Write(Add(1)));
    store.Unlisten(id);
    ASSERT_TRUE(store.Write(Add(2)));
    EXPECT_EQ(calls, 1);
}

// Whatever part of the history cannot be read, nothing is written over it
// and the write says why.
TEST_F(HistoryStoreTest, ADamagedHistoryIsNeverWrittenOver)
{
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"database", m_path},
        {"details", DrawDetailsPath(m_path)},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // Clears the last round's files. copy_file without options fails if its target exists, and
        // a leftover details file would change the database case; remove accepts a missing file.
        for (const std::string& file : {m_path, DrawDetailsPath(m_path)}) {
            std::filesystem::remove(file);
        }
        if (damaged.file == m_path) {
            std::filesystem::copy_file(TestDataPath("db-unequal-lists.dat"), m_path);
        } else {
            WriteAsAnotherProgram({7001}, "");
            // The length is given because a string built from the literal alone would end at the
            // first null byte and be empty.
            ASSERT_TRUE(WriteFileAtomically(damaged.file, std::string("\0\0\0", 3)));
        }
        const std::string database = *ReadWholeFile(m_path);
        const bool detailsExisted = std::filesystem::exists(DrawDetailsPath(m_path));
        const std::string details = detailsExisted ? *ReadWholeFile(DrawDetailsPath(m_path)) : "";
        HistoryStore store(m_path);
        ASSERT_TRUE(store.Snapshot()->LoadError());

        const auto written = store.Write(Add(7100));

        ASSERT_FALSE(written);
        EXPECT_FALSE(written.error().bytes.empty());
        EXPECT_EQ(written.error(), *store.Snapshot()->LoadError());
        EXPECT_EQ(*ReadWholeFile(m_path), database);
        EXPECT_EQ(std::filesystem::exists(DrawDetailsPath(m_path)), detailsExisted);
        if (detailsExisted) {
            EXPECT_EQ(*ReadWholeFile(DrawDetailsPath(m_path)), details);
        }
        // The details case passed an empty stamp above, which is expected to leave no stamp file,
        // so one found here would point to the refused Write.
        EXPECT_FALSE(std::filesystem::exists(UpdateStampPath(m_path)));
    }
}

TEST_F(HistoryStoreTest, RefreshSeesAnotherProgramsWrite)
{
    HistoryStore store(m_path);
    ASSERT_TRUE(store.Snapshot()->Empty());
    Hear(store);
    store.Refresh();
    EXPECT_TRUE(m_heard.empty());

    HistoryStore other(m_path);
    ASSERT_TRUE(other.Write(Add(7001)));
    ASSERT_TRUE(other.Write(Add(7002)));
    // A snapshot does not follow the disk by itself: the other store's two writes show only after
    // Refresh, and then as one change.
    EXPECT_TRUE(store.Snapshot()->Empty());
    store.Refresh();

    EXPECT_EQ(store.Snapshot()->DrawCount(), 2U);
    ASSERT_NE(store.Snapshot()->DetailsOf(7002), nullptr);
    EXPECT_EQ(*store.Snapshot()->DetailsOf(7002), DetailsOf(7002));
    ASSERT_EQ(m_heard.size(), 1U);
    EXPECT_EQ(m_heard[0].added, (std::vector<std::int32_t>{7001, 7002}));
    // Nothing changed since: nothing is told.
    store.Refresh();
    EXPECT_EQ(m_heard.size(), 1U);
}

// What a job is handed: the files as another program left them, or the
// reason they cannot be read.
TEST_F(HistoryStoreTest, AReadableSnapshotIsWhatTheFilesHoldNow)
{
    HistoryStore store(m_path);
    ASSERT_TRUE(store.Snapshot()->Empty());
    HistoryStore other(m_path);
    ASSERT_TRUE(other.Write(Add(7001)));

    const auto fresh = store.ReadableSnapshot();

    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)->DrawCount(), 1U);
    ASSERT_TRUE(WriteFileAtomically(DrawDetailsPath(m_path), std::string("\0\0\0", 3)));
    const auto damaged = store.ReadableSnapshot();
    ASSERT_FALSE(damaged);
    // The failed read also becomes the store's snapshot, or LoadError would hold nothing to
    // dereference.
    EXPECT_EQ(damaged.error(), *store.Snapshot()->LoadError());
}

TEST_F(HistoryStoreTest, AFailedEditWritesNothing)
{
    WriteAsAnotherProgram({7001}, "2026-11-20 21:00");
    const std::string database = *ReadWholeFile(m_path);
    const std::string details = *ReadWholeFile(DrawDetailsPath(m_path));
    HistoryStore store(m_path);
    const auto before = store.Snapshot();
    Hear(store);
    const SjisMessage refusal{Sjis("開催回が重複しています。")};

    // The edit changes a draw, a detail and the stamp before refusing, so the test passes only if
    // Write drops the changed state whole: no file saved, no new snapshot content, no listener
    // told.
    const auto written = store.Write([&](HistoryState& state) -> std::expected<void, SjisMessage> {
        // Changed in part before it failed.
        state.database.InsertDraw("7002", "2222");
        state.details.At("7001").sales = 1;
        state.updateStamp.clear();
        return std::unexpected(refusal);
    });

    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), refusal);
    EXPECT_EQ(*ReadWholeFile(m_path), database);
    EXPECT_EQ(*ReadWholeFile(DrawDetailsPath(m_path)), details);
    EXPECT_EQ(ReadUpdateStamp(m_path), "2026-11-20 21:00");
    EXPECT_EQ(store.Snapshot()->State().database.m_drawNumbers, before->State().database.m_drawNumbers);
    EXPECT_EQ(store.Snapshot()->Details(), before->Details());
    EXPECT_TRUE(m_heard.empty());
}

} // namespace
} // namespace kestrun
