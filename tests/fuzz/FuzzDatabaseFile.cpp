// The database reader: any file is read or refused, and a refusal keeps
// the lists paired.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "FuzzCheck.h"
#include "database/NumbersDataBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestrun;
    // The reader takes a path: an in-memory file keeps the disk out of it.
    const int file = memfd_create("database", 0);
    FUZZ_CHECK(file >= 0);
    FUZZ_CHECK(write(file, data, size) == static_cast<ssize_t>(size));
    CNumbersDataBase database;
    (void)database.LoadDatabase("/proc/self/fd/" + std::to_string(file));
    close(file);
    FUZZ_CHECK(database.m_drawNumbers.size() == database.m_winningNumbers.size());
    return 0;
}
