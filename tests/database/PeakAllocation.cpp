/*
 * Replaces the global operator new and delete so that memory passing through them is counted.
 * Allocate adds each block's usable size to a held total and raises a peak, Release subtracts it,
 * and a PeakAllocation tells how far the peak rose above the total at its construction. Both
 * counters are shared by all threads and all measurements, so measurements must not overlap.
 */
#include "PeakAllocation.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace kestrun {

namespace {

std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};

void* Allocate(std::size_t size, std::size_t alignment)
{
    // A zero-byte request must still give a unique pointer.
    const std::size_t bytes = size == 0 ? 1 : size;
    // std::aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128. The plain forms pass 0 and so take std::malloc; std::free accepts blocks of
    // both.
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment)
                       : std::malloc(bytes);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    // Counts what the heap set aside, which can exceed the request. Release can ask for the same
    // figure again, so no size has to be stored with the block.
    const std::size_t held = g_held += ::malloc_usable_size(memory);
    std::size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return memory;
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Release(void* memory) noexcept
{
    if (memory != nullptr) {
        // The size must be read while the block is still allocated.
        g_held -= ::malloc_usable_size(memory);
        std::free(memory);
    }
}

} // namespace

PeakAllocation::PeakAllocation() : m_start(g_held.load())
{
    // Forgets the peak of earlier code. From here on the peak only rises during this measurement,
    // so the subtraction in Bytes cannot wrap.
    g_peak = m_start;
}

std::size_t PeakAllocation::Bytes() const
{
    return g_peak.load() - m_start;
}

} // namespace kestrun

// Every form of operator new and delete goes through the counting pair; the
// sanitizers' own forms must not see memory of the other.
void* operator new(std::size_t size)
{
    return kestrun::Allocate(size, 0);
}
void* operator new[](std::size_t size)
{
    return kestrun::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return kestrun::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return kestrun::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return kestrun::AllocateOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return kestrun::AllocateOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return kestrun::AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return kestrun::AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept
{
    kestrun::Release(memory);
}
void operator delete[](void* memory) noexcept
{
    kestrun::Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    kestrun::Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    kestrun::Release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    kestrun::Release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    kestrun::Release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    kestrun::Release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    kestrun::Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    kestrun::Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    kestrun::Release(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    kestrun::Release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    kestrun::Release(memory);
}
