#pragma once

#include <cstddef>

namespace kestrun {

// Measures the memory a piece of code holds at its height: this test program
// counts every byte allocated through operator new and not yet released.
class PeakAllocation
{
public:
    PeakAllocation(); // measures from now on
    // The highest number of bytes held since construction beyond those held
    // then.
    std::size_t Bytes() const;

private:
    std::size_t m_start;
};

} // namespace kestrun
