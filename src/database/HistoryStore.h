#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Error.h"
#include "database/HistoryChange.h"
#include "database/HistorySnapshot.h"

namespace kestrun {

// Identifies a version of a file on disk, so that a write by another
// program is seen without reading the file.
struct FileSignature {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::uint64_t inode = 0;

    friend bool operator==(const FileSignature&, const FileSignature&) = default;
};

// The one owner of a history of draws: the results database, its companion
// details file and its update stamp. It reads them once (at the first
// question), answers with snapshots any thread may keep, and is the only
// code that writes them: one write at a time in the program, each under the
// lock file shared with other programs, on the files as they are on disk at
// that moment. After each change it tells its listeners what changed.
class HistoryStore
{
public:
    // The history of `game` in the results database at `databasePath`.
    explicit HistoryStore(std::string databasePath, Game game = Game::Numbers4);
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const std::string& DatabasePath() const { return m_path; }
    kestrun::Game Game() const { return m_game; }

    // The history as last read or written.
    std::shared_ptr<const HistorySnapshot> Snapshot() const;

    // Reads the files again when another program changed them since they
    // were last read or written; the listeners hear what changed.
    void Refresh();
    // The history as the files hold it now (Refresh, then Snapshot), for a
    // job to read; the reason when they cannot be read whole.
    std::expected<std::shared_ptr<const HistorySnapshot>, SjisMessage> ReadableSnapshot();

    // A change of the history, made on the state the files hold.
    using Edit = std::function<std::expected<void, SjisMessage>(HistoryState&)>;
    // Runs `edit` on the history as the files hold it now, under the lock,
    // and saves what it changed (the database, then the details, then the
    // stamp, each atomically). A failed edit writes nothing. A history whose
    // files cannot be read whole is never written over: the write fails with
    // the reason. The listeners hear of the change before this returns.
    std::expected<HistoryChange, SjisMessage> Write(const Edit& edit);

    // Called on the thread that wrote, after the change is published; a
    // listener must not write the history itself.
    using Listener = std::function<void(const HistoryChange&)>;
    std::size_t Listen(Listener listener);
    // Returns once no call of that listener runs.
    void Unlisten(std::size_t id);

    // The newest draw the operator has published, as the last update or
    // download in this session learned it; nullopt until one did.
    std::optional<std::int32_t> NewestPublished() const;
    void NotePublished(std::int32_t draw);

private:
    struct Files {
        FileSignature database;
        FileSignature details;
        FileSignature stamp;

        friend bool operator==(const Files&, const Files&) = default;
    };

    Files SignaturesOnDisk() const;
    std::shared_ptr<const HistorySnapshot> ReadFiles(Files& signatures) const;
    // Makes `next` the history and tells the listeners `change`, what it
    // changed against the history published before it.
    void Publish(std::shared_ptr<const HistorySnapshot> next, const Files& signatures,
                 const HistoryChange& change);
    // The same for files read again: what changed is found by comparing.
    void PublishRead(std::shared_ptr<const HistorySnapshot> next, const Files& signatures);
    std::expected<void, SjisMessage> SaveChanged(const HistoryState& before, const HistoryState& after) const;

    const std::string m_path;
    const kestrun::Game m_game;
    std::mutex m_writing; // one write or refresh at a time
    mutable std::mutex m_state;
    mutable std::shared_ptr<const HistorySnapshot> m_snapshot;
    mutable Files m_signatures;
    std::optional<std::int32_t> m_newestPublished;
    std::mutex m_listening;
    std::map<std::size_t, Listener> m_listeners;
    std::size_t m_nextListener = 1;
};

} // namespace kestrun
