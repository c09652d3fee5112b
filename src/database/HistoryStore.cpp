/*
 * Serves the history as one shared immutable snapshot, kept together with the signatures the three
 * files had when it was read or written. Readers copy the pointer under m_state and then work
 * without a lock, so a later change replaces the pointer and leaves their copy as it was. Refresh
 * and Write hold m_writing from start to end; Write also takes the lock file, reads again if the
 * signatures differ, edits a copy, saves the changed parts and publishes. Listeners run after
 * m_state is released but while m_writing is held, so a listener may call Snapshot but not
 * Refresh, ReadableSnapshot or Write.
 */
#include "database/HistoryStore.h"

#include <sys/stat.h>
#include <utility>

#include "database/HistoryFile.h"
#include "database/HistoryImport.h"
#include "database/HistoryLock.h"
#include "database/UpdateStamp.h"

namespace kestrun {

namespace {

// When stat fails the default signature comes back, so a file absent at both looks compares equal
// and one that appears or vanishes counts as a change.
FileSignature SignatureOf(const std::string& path)
{
    struct stat status {
    };
    if (stat(path.c_str(), &status) != 0) {
        return {};
    }
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. The inode tells
    // apart a file replaced by another of the same size and time.
    return {true, static_cast<std::uintmax_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

HistoryStore::HistoryStore(std::string databasePath, kestrun::Game game)
    : m_path(std::move(databasePath)), m_game(game)
{
}

HistoryStore::Files HistoryStore::SignaturesOnDisk() const
{
    return {SignatureOf(m_path), SignatureOf(DrawDetailsPath(m_path)), SignatureOf(UpdateStampPath(m_path))};
}

// The signatures are taken first: a write that lands while the files are
// read is then seen by the next look.
std::shared_ptr<const HistorySnapshot> HistoryStore::ReadFiles(Files& signatures) const
{
    signatures = SignaturesOnDisk();
    HistoryState state;
    state.database.m_game = m_game;
    std::optional<SjisMessage> failure;
    if (const auto loaded = LoadHistory(state.database, m_path); !loaded) {
        failure = loaded.error().message;
    }
    // Tried even when the database failed, so the snapshot holds whatever could be read; the
    // database's error wins over this one.
    if (auto details = LoadDrawDetails(m_path, m_game)) {
        state.details = std::move(*details);
    } else if (!failure) {
        failure = std::move(details.error());
    }
    state.updateStamp = ReadUpdateStamp(m_path);
    return std::make_shared<const HistorySnapshot>(std::move(state), std::move(failure));
}

std::shared_ptr<const HistorySnapshot> HistoryStore::Snapshot() const
{
    std::lock_guard lock(m_state);
    // The first read runs under m_state: threads asking at the same time wait and share one
    // result, and m_signatures is filled along with it.
    if (!m_snapshot) {
        m_snapshot = ReadFiles(m_signatures);
    }
    return m_snapshot;
}

void HistoryStore::Publish(std::shared_ptr<const HistorySnapshot> next, const Files& signatures,
                           const HistoryChange& change)
{
    {
        // Both members change under one lock, so nobody sees a snapshot with the signatures of
        // another.
        std::lock_guard lock(m_state);
        m_snapshot = std::move(next);
        m_signatures = signatures;
    }
    if (!change.Any()) {
        return;
    }
    // Held through the calls, which is how Unlisten waits for a running listener. The mutex is not
    // recursive, so a listener must not call Listen or Unlisten.
    std::lock_guard lock(m_listening);
    for (const auto& [id, listener] : m_listeners) {
        listener(change);
    }
}

void HistoryStore::PublishRead(std::shared_ptr<const HistorySnapshot> next, const Files& signatures)
{
    const auto published = Snapshot();
    if (published == next) {
        return; // nothing was read again
    }
    const HistoryChange change = DiffHistories(published->State(), next->State());
    Publish(std::move(next), signatures, change);
}

void HistoryStore::Refresh()
{
    // Keeps a Write from publishing between the comparison and the new read. The Snapshot call
    // ensures that m_signatures describes files already read.
    std::lock_guard writing(m_writing);
    (void)Snapshot();
    Files known;
    {
        std::lock_guard lock(m_state);
        known = m_signatures;
    }
    if (SignaturesOnDisk() == known) {
        return;
    }
    Files signatures;
    auto next = ReadFiles(signatures);
    PublishRead(std::move(next), signatures);
}

std::expected<std::shared_ptr<const HistorySnapshot>, SjisMessage> HistoryStore::ReadableSnapshot()
{
    Refresh();
    auto history = Snapshot();
    if (const auto& failure = history->LoadError()) {
        return std::unexpected(*failure);
    }
    return history;
}

// Stops at the first failure and leaves the parts already saved in place; Write then reads the
// files again to learn what they hold.
std::expected<void, SjisMessage> HistoryStore::SaveChanged(const HistoryState& before,
                                                           const HistoryState& after) const
{
    // The companion holds only the stored draws' details: new draws rewrite it too.
    const bool drawsChanged = !SameDraws(before.database, after.database);
    if (drawsChanged) {
        if (const auto saved = SaveHistory(after.database, m_path); !saved) {
            return std::unexpected(saved.error().message);
        }
    }
    if (drawsChanged || before.details != after.details) {
        if (auto saved = SaveDrawDetails(after.database, after.details, m_path); !saved) {
            return saved;
        }
    }
    if (before.updateStamp != after.updateStamp) {
        if (auto stamped = WriteUpdateStampText(m_path, after.updateStamp); !stamped) {
            return stamped;
        }
    }
    return {};
}

std::expected<HistoryChange, SjisMessage> HistoryStore::Write(const Edit& edit)
{
    std::lock_guard writing(m_writing);
    auto lock = HistoryLock::Take(m_path);
    if (!lock) {
        return std::unexpected(std::move(lock.error()));
    }
    // Under the lock the files are as the last writer of any program left
    // them: read again when that was not this store.
    const auto published = Snapshot();
    auto current = published;
    Files signatures;
    {
        std::lock_guard state(m_state);
        signatures = m_signatures;
    }
    if (SignaturesOnDisk() != signatures) {
        current = ReadFiles(signatures);
    }
    if (current->LoadError()) {
        PublishRead(current, signatures);
        return std::unexpected(*current->LoadError());
    }
    // The edit gets a copy, so a failed one leaves the snapshot untouched and only what was read
    // again is published.
    HistoryState next = current->State();
    if (auto edited = edit(next); !edited) {
        PublishRead(current, signatures);
        return std::unexpected(std::move(edited.error()));
    }
    const HistoryChange change = DiffHistories(current->State(), next);
    if (auto saved = SaveChanged(current->State(), next); !saved) {
        // Part may be on disk: the history is what the files now hold.
        auto onDisk = ReadFiles(signatures);
        PublishRead(std::move(onDisk), signatures);
        return std::unexpected(std::move(saved.error()));
    }
    // The listeners hear in one notice what another program wrote meanwhile
    // too; without such a write that is this edit's change, found once.
    const HistoryChange told = current == published ? change : DiffHistories(published->State(), next);
    // The signatures are taken after saving and still under the lock, so the next Refresh does not
    // mistake this write for another program's.
    Publish(std::make_shared<const HistorySnapshot>(std::move(next)), SignaturesOnDisk(), told);
    return change;
}

std::size_t HistoryStore::Listen(Listener listener)
{
    std::lock_guard lock(m_listening);
    const std::size_t id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void HistoryStore::Unlisten(std::size_t id)
{
    std::lock_guard lock(m_listening);
    m_listeners.erase(id);
}

std::optional<std::int32_t> HistoryStore::NewestPublished() const
{
    std::lock_guard lock(m_state);
    return m_newestPublished;
}

void HistoryStore::NotePublished(std::int32_t draw)
{
    std::lock_guard lock(m_state);
    // The value only rises: after 6500, noting 6400 leaves 6500.
    m_newestPublished = std::max(m_newestPublished.value_or(0), draw);
}

} // namespace kestrun
