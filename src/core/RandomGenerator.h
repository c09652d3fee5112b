#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrun {

// The program's one random generator. Each job owns one and seeds it when it
// starts drawing, so runs on different threads never share a state.
class RandomGenerator
{
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : m_state(seed) {}

    void Seed(std::uint32_t seed) { m_state = seed; }

    // 0..32767.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

    // A random index into a list of count elements (count > 0).
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Next()) % count; }

private:
    std::uint32_t m_state;
};

// The seed every job takes: the current time in seconds since 1970.
std::uint32_t SeedFromClock();

} // namespace kestrun
