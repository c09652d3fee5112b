/*
 * Checks that saving replaces a file whole or leaves it as it was, against real files in a
 * temporary folder. WriteFileAtomically writes to a hidden temporary file beside the target and
 * then renames it, so the tests look at the folder's contents as well as the file's. An optional
 * write function lets a test fail, kill or pause a save in the middle, the last two in a forked
 * child. The last tests cover how system errors become the Shift-JIS text shown to the user.
 */
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TemporaryFolder.h"
#include "core/file/FileAccess.h"
#include "core/file/FileFailure.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

// Builds the expected error as path, colon and reason. The path goes in unconverted, which agrees
// with the Shift-JIS message as long as the path is ASCII.
FileError Failed(FileErrorCode code, const std::string& path, const char* reason)
{
    return {code, {path + ": " + Sjis(reason)}};
}

// The mask drops the file type bits and keeps the permissions together with the set-id and sticky
// bits.
mode_t ModeOf(const std::string& path)
{
    struct stat status {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class FileAccessTest : public testing::Test
{
protected:
    std::string PathOf(std::string_view name) const { return m_folder.PathOf(name); }
    std::size_t FilesInFolder() const { return m_folder.FileCount(); }
    // Directory iteration has no fixed order, so the names are sorted for comparison with whole
    // lists. Names starting with a dot are included, which is what makes leftover temporary files
    // show up.
    std::vector<std::string> NamesInFolder(std::string_view subfolder = ".") const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.Path() / subfolder)) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }
    void Create(std::string_view name) const { ASSERT_TRUE(WriteFileAtomically(PathOf(name), "x")); }

    TemporaryFolder m_folder;
};

TEST_F(FileAccessTest, WritesAndReadsBackEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 200000; ++i) {
        // Since 7 is odd, the low byte of i * 7 runs through all 256 values, zero bytes and line
        // ends among them.
        bytes.push_back(static_cast<char>(i * 7));
    }
    ASSERT_TRUE(WriteFileAtomically(PathOf("plan.krn"), bytes));
    EXPECT_EQ(ReadWholeFile(PathOf("plan.krn")), bytes);
    // Writing a shorter text over a longer one shows that nothing of the old contents remains
    // behind the new.
    ASSERT_TRUE(WriteFileAtomically(PathOf("plan.krn"), "short"));
    EXPECT_EQ(ReadWholeFile(PathOf("plan.krn")), "short");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileAccessTest, FailedWriteKeepsTheOldFileLeavesNoTemporaryAndSaysWhy)
{
    const std::string path = PathOf("Numbers4DB.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
    // The third argument takes the place of the system's write. Its failure must come back as a
    // full disk, with the old file untouched and the temporary file gone.
    EXPECT_EQ(
        WriteFileAtomically(path, "new contents that do not fit", WriteFailingAfter(5)),
        std::unexpected(Failed(FileErrorCode::WriteFailed, path, "ディスクの空き容量が不足しています。")));
    EXPECT_EQ(ReadWholeFile(path), "old contents");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileAccessTest, ReportsFilesThatCannotBeOpened)
{
    const char* notFound = "ファイルまたはフォルダーが見つかりません。";
    const std::string inMissingFolder = PathOf("missing-folder/plan.krn");
    EXPECT_EQ(WriteFileAtomically(inMissingFolder, "x"),
              std::unexpected(Failed(FileErrorCode::CannotOpen, inMissingFolder, notFound)));
    // Reading from a missing folder gives the same reason as a missing file, so only the code
    // tells the two apart.
    EXPECT_EQ(ReadWholeFile(inMissingFolder),
              std::unexpected(Failed(FileErrorCode::CannotOpen, inMissingFolder, notFound)));
    // Only a file missing from a folder that is there counts as missing.
    EXPECT_EQ(ReadWholeFile(PathOf("missing.krn")),
              std::unexpected(Failed(FileErrorCode::Missing, PathOf("missing.krn"), notFound)));
    const std::string folder = m_folder.Path().string();
    EXPECT_EQ(ReadWholeFile(folder),
              std::unexpected(Failed(FileErrorCode::CannotOpen, folder, "ファイルではなくフォルダーです。")));
}

TEST_F(FileAccessTest, WriteProtectedFolderIsReportedAndLeftAsItWas)
{
    Create("plan.krn");
    const std::string path = PathOf("plan.krn");
    {
        // A save has to create its temporary file in the folder, so protecting the folder is
        // enough to stop it. The block ends the protection before the file and the folder are
        // checked.
        const WriteProtection protection(m_folder.Path());
        EXPECT_EQ(WriteFileAtomically(path, "new"),
                  std::unexpected(Failed(FileErrorCode::CannotOpen, path, "アクセスが拒否されました。")));
    }
    EXPECT_EQ(ReadWholeFile(path), "x");
    EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"plan.krn"});
}

// What a save killed between creating its temporary file and the rename
// leaves behind: the child process dies in its first write.
void KillSaveMidway(const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGKILL cannot be caught, so no cleanup code runs in the child and its temporary file
        // stays.
        static_cast<void>(WriteFileAtomically(path, "new", [](int, const void*, std::size_t) -> ssize_t {
            ::raise(SIGKILL);
            return -1;
        }));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // This also proves that the write was reached: a save that returned early would end the child
    // with exit code 0 instead of the signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(FileAccessTest, NextSaveRemovesWhatAKilledSaveLeftBehind)
{
    const std::string path = PathOf("plan.krn");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    KillSaveMidway(path);
    KillSaveMidway(path);

    const std::vector<std::string> left = NamesInFolder();
    // The plan and two temporary files: the second save died in its write, before removing what
    // the first had left. Stale files are thus cleared only later in a save.
    ASSERT_EQ(left.size(), 3u);
    for (const std::string& name : left) {
        const bool temporary = name.starts_with(".plan.krn.") && name.ends_with(kTemporarySuffix);
        EXPECT_TRUE(name == "plan.krn" || temporary) << name;
    }
    EXPECT_EQ(ReadWholeFile(path), "old");

    ASSERT_TRUE(WriteFileAtomically(path, "newer"));
    EXPECT_EQ(NamesInFolder(), std::vector<std::string>{"plan.krn"});
    EXPECT_EQ(ReadWholeFile(path), "newer");
}

TEST_F(FileAccessTest, NextSaveRemovesOnlyStaleTemporariesOfTheSameFile)
{
    // Stale names have a dot, the file's name, a dot, exactly six letters or digits and the
    // suffix. Each name in the next list breaks one part of that.
    const std::vector<std::string> stale = {".plan.krn.Ab12Cd.kestrun-tmp", ".plan.krn.000000.kestrun-tmp"};
    const std::vector<std::string> others = {
        "plan.krn.Ab12Cd",               // what saves used to leave: it may be the user's
        ".plan.krn.Ab12Cd.tmp",          // another suffix
        ".plan.krn.Ab1Cd.kestrun-tmp",   // five letters
        ".plan.krn.Ab-2Cd.kestrun-tmp",  // not a letter or digit
        ".plan.krn2.Ab12Cd.kestrun-tmp", // another file's
        ".other.krn.Ab12Cd.kestrun-tmp", // another file's
        "plan.krn.Ab12Cd.kestrun-tmp",   // not hidden
        "precious",
    };
    for (const std::string& name : stale) {
        Create(name);
    }
    for (const std::string& name : others) {
        Create(name);
    }
    // A folder and a link of the pattern are not temporary files.
    fs::create_directory(m_folder.Path() / ".plan.krn.Folder.kestrun-tmp");
    // The link leads to a file with contents, so the last check can show that its target was not
    // touched either.
    fs::create_symlink("precious", m_folder.Path() / ".plan.krn.Linked.kestrun-tmp");
    // A save still writing holds a lock on its temporary file.
    Create(".plan.krn.Locked.kestrun-tmp");
    // A flock lock belongs to the open file description, so it holds against the save's own
    // descriptor even though both are in one process.
    const int locked = ::open(PathOf(".plan.krn.Locked.kestrun-tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(PathOf("plan.krn"), "plan"));
    ::close(locked);

    // The two stale names are absent from this list, so comparing the whole folder checks both
    // what was removed and what was spared.
    std::vector<std::string> kept = others;
    kept.insert(kept.end(), {"plan.krn", ".plan.krn.Folder.kestrun-tmp", ".plan.krn.Linked.kestrun-tmp",
                             ".plan.krn.Locked.kestrun-tmp"});
    std::ranges::sort(kept);
    EXPECT_EQ(NamesInFolder(), kept);
    EXPECT_EQ(ReadWholeFile(PathOf("precious")), "x");
}

TEST_F(FileAccessTest, SaveOfTheSameFileMeanwhileLeavesARunningSaveAlone)
{
    const std::string path = PathOf("plan.krn");
    // Two pipes fix the order: the child reports on ready that its temporary file exists, and the
    // parent lets it go on through go once its own save is done.
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The child's save stops in its first write until the parent has saved.
    const pid_t child = ::fork();
    if (child == 0) {
        // Each call waits for one byte and the parent sends just one, so the child's contents must
        // be short enough to go out in a single write.
        const auto waitThenWrite = [&](int fd, const void* data, std::size_t size) {
            char signal = 0;
            if (::write(ready[1], "r", 1) != 1 || ::read(go[0], &signal, 1) != 1) {
                return ssize_t{-1};
            }
            return ::write(fd, data, size);
        };
        // A failed check in the child would not reach the parent's test result, so the outcome
        // travels in the exit code.
        const bool saved = WriteFileAtomically(path, "child", waitThenWrite).has_value();
        ::_exit(saved ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    EXPECT_TRUE(WriteFileAtomically(path, "parent"));
    EXPECT_EQ(FilesInFolder(), 2u); // the child's temporary file is still there
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The child renames last, so its contents replace the parent's.
    EXPECT_EQ(ReadWholeFile(path), "child");
    EXPECT_EQ(FilesInFolder(), 1u);
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) {
        ::close(fd);
    }
}

TEST_F(FileAccessTest, TemporaryNameOfALongNameStaysWithinTheLimitAndIsStillRecognised)
{
    // The full name with two dots, six characters and the suffix would pass the 255 bytes a file
    // name may have. The name is therefore cut to 235 bytes: 1 + 235 + 7 + 12 = 255.
    const std::string name = std::string(250, 'n') + ".krn"; // 254 bytes, one below the limit
    const std::string stale = "." + name.substr(0, 235) + ".Ab12Cd" + std::string(kTemporarySuffix);
    ASSERT_EQ(stale.size(), 255u);
    Create(stale);
    ASSERT_TRUE(WriteFileAtomically(PathOf(name), "plan"));
    ASSERT_TRUE(WriteFileAtomically(PathOf(name), "again"));
    EXPECT_EQ(NamesInFolder(), std::vector<std::string>{name});
}

TEST_F(FileAccessTest, KeepsTheModeOfTheFileItReplaces)
{
    const std::string path = PathOf("plan.krn");
    // With this mask a new file gets 0666 less the write bits of group and others, 0644. The mask
    // belongs to the whole process, so the old one is put back at the end.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(path, "new file"));
    EXPECT_EQ(ModeOf(path), 0644u); // a new file: as the umask says
    // 0444 shows that even a read-only file is replaced: a rename needs write permission on the
    // folder, not on the file.
    for (const mode_t mode : {0600u, 0640u, 0444u}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "replaced"));
        EXPECT_EQ(ModeOf(path), mode);
    }
    ::umask(mask);
}

TEST_F(FileAccessTest, KeepsTheOwnerOfTheFileItReplacesWhereItMay)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    const std::string path = PathOf("plan.krn");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    // The mode is set after the owner because a change of owner may clear the set-id bit, which
    // the save must keep as well.
    ASSERT_EQ(::chmod(path.c_str(), 04750), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    struct stat status {
    };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 04750u); // the change of owner did not clear the set-id bit
}

TEST_F(FileAccessTest, SavingThroughLinksReplacesTheFileTheyNameAndKeepsTheLinks)
{
    fs::create_directory(m_folder.Path() / "real");
    const std::string real = PathOf("real/plan.krn");
    ASSERT_TRUE(WriteFileAtomically(real, "old"));
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    fs::create_symlink("real/plan.krn", m_folder.Path() / "link.krn");     // relative to its folder
    fs::create_symlink(PathOf("link.krn"), m_folder.Path() / "link2.krn"); // absolute, to a link

    // The save has to follow link2.krn to link.krn and on to real/plan.krn. Renaming over the path
    // as given would put a plain file in place of the link.
    ASSERT_TRUE(WriteFileAtomically(PathOf("link2.krn"), "new"));
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "link.krn"));
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "link2.krn"));
    EXPECT_EQ(ReadWholeFile(real), "new");
    EXPECT_EQ(ModeOf(real), 0600u);
    // The temporary file belongs beside the real file, so that folder is the one to check for
    // leftovers.
    EXPECT_EQ(NamesInFolder("real"), std::vector<std::string>{"plan.krn"});

    // A link to a file not there yet: the file is created where it points.
    fs::create_symlink("real/later.krn", m_folder.Path() / "dangling.krn");
    ASSERT_TRUE(WriteFileAtomically(PathOf("dangling.krn"), "later"));
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "dangling.krn"));
    EXPECT_EQ(ReadWholeFile(PathOf("real/later.krn")), "later");

    // The two links name each other, so following them never reaches a file. The error must give
    // the path the caller passed, not one met on the way.
    fs::create_symlink("loop-b.krn", m_folder.Path() / "loop-a.krn");
    fs::create_symlink("loop-a.krn", m_folder.Path() / "loop-b.krn");
    EXPECT_EQ(WriteFileAtomically(PathOf("loop-a.krn"), "x"),
              std::unexpected(Failed(FileErrorCode::CannotOpen, PathOf("loop-a.krn"),
                                     "シンボリックリンクが循環しています。")));
}

struct ReasonCase {
    int systemError;
    const char* text;
};

TEST(FileFailureTest, NamesTheReasonInJapaneseOrWithTheSystemsOwnWords)
{
    // EACCES and EPERM share one text. EBADF has no Japanese text of its own and falls back to its
    // number and the system's description.
    const ReasonCase cases[] = {
        {ENOSPC, "ディスクの空き容量が不足しています。"},
        {EACCES, "アクセスが拒否されました。"},
        {EPERM, "アクセスが拒否されました。"},
        {EROFS, "読み取り専用のファイルシステムです。"},
        {EBADF, "システムエラー 9（Bad file descriptor）"},
    };
    for (const ReasonCase& c : cases) {
        EXPECT_EQ(SystemErrorText(c.systemError), SjisText{Sjis(c.text)}) << c.systemError;
    }
}

// Each byte that is not valid UTF-8 becomes one question mark, so \xff\xfe gives two, while the
// four bytes of the emoji are one character and give one. The escaped question mark in the
// expected text keeps the sequence from being read as a trigraph for a backslash.
TEST(FileFailureTest, ShowsThePathAsTheFileSystemHoldsIt)
{
    EXPECT_EQ(DescribeFileFailure("/home/山田/計画.krn", EROFS),
              SjisMessage{Sjis("/home/山田/計画.krn: 読み取り専用のファイルシステムです。")});
    // Bytes of another encoding and characters without a Shift-JIS form.
    EXPECT_EQ(DescribeFileFailure("/tmp/\xff\xfe/\xf0\x9f\x98\x80.krn", ENOSPC),
              SjisMessage{"/tmp/?\?/?.krn: " + Sjis("ディスクの空き容量が不足しています。")});
}

TEST(FileFailureTest, MessageIsTheFirstLineAndThenTheFileAndTheReason)
{
    // The error's message already holds the file and the reason, so only the first line and a line
    // break are put before it.
    const FileError error{FileErrorCode::WriteFailed, DescribeFileFailure("/d/plan.krn", EROFS)};
    EXPECT_EQ(FileFailureMessage(Sjis("エラー"), error),
              SjisMessage{Sjis("エラー\n/d/plan.krn: 読み取り専用のファイルシステムです。")});
}

} // namespace
} // namespace kestrun
