/*
 * Makes programs that write a history take turns, through an exclusive flock on the folder of the
 * database. The lock is polled until it is won or the time is up. The object owns the open
 * descriptor, and destroying it releases the lock.
 */
#include "database/HistoryLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "core/text/Sjis.h"

namespace kestrun {

namespace {

std::unexpected<SjisMessage> LockFailed(const std::string& lockPath, std::string_view reason)
{
    return std::unexpected(SjisMessage{Sjis(reason) + "\n" + Utf8ToSjisReplacing(lockPath)});
}

} // namespace

std::expected<HistoryLock, SjisMessage> HistoryLock::Take(const std::string& databasePath, int waitSeconds)
{
    std::filesystem::path folder = std::filesystem::path(databasePath).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ignored;
    // The result is ignored because the open below fails if the folder is still not there.
    std::filesystem::create_directories(folder, ignored);
    const std::string lockPath = folder.string();
    // O_CLOEXEC keeps the descriptor out of programs started from here, which could otherwise hold
    // the lock after this object is gone.
    const int descriptor = open(lockPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return LockFailed(lockPath, "履歴の保存先に書き込めません。");
    }
    // Tried without blocking in short steps, so a program that never lets
    // go costs a message, not a hung window.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere or a signal is worth another try; other errors end the wait at
        // once. As flock comes first, even a wait of 0 seconds makes one attempt.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            close(descriptor);
            return LockFailed(lockPath, "履歴を別のプログラムが書き込み中のため、保存できませんでした。");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return HistoryLock(descriptor);
}

// The source is left with -1, so the descriptor is closed once, by the new owner.
HistoryLock::HistoryLock(HistoryLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

HistoryLock::~HistoryLock()
{
    if (m_descriptor >= 0) {
        close(m_descriptor); // closing lets the lock go
    }
}

} // namespace kestrun
