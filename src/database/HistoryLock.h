#pragma once

#include <expected>
#include <string>

#include "core/Error.h"

namespace kestrun {

// The lock every program takes before it writes a history: an exclusive
// lock on the folder that holds the database, held until the object goes.
// Another program's writes wait for it, so neither writes back an older
// state over what the other saved. The folder, not a file of its own: no
// lock file is left beside the history, and a replaced database file (each
// save renames a new one over it) cannot slip from under the lock.
class HistoryLock
{
public:
    // Takes the lock, creating the folder when missing; waits up to
    // `waitSeconds` for another program to let it go.
    static std::expected<HistoryLock, SjisMessage> Take(const std::string& databasePath,
                                                        int waitSeconds = 30);
    HistoryLock(HistoryLock&& other) noexcept;
    HistoryLock& operator=(HistoryLock&&) = delete;
    ~HistoryLock();

private:
    explicit HistoryLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;
};

} // namespace kestrun
