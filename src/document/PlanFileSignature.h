#pragma once

#include <cstdint>
#include <string_view>

namespace kestrun {

// A ナンバーズ4 plan file has no header; a ナンバーズ3 plan starts with this
// signature and then its format version. The signature's first 20 bytes fill
// the five int32 fields that open a ナンバーズ4 plan, and the next 15 are the
// length prefix of its first text announcing 2^64 − 1 bytes, which no reader
// of ナンバーズ4 plans accepts. So a ナンバーズ3 plan is never read as one of
// ナンバーズ4, and a ナンバーズ4 plan, which could never hold such a prefix, is
// never taken for one of ナンバーズ3.
inline constexpr std::string_view kNumbers3PlanSignature{"Kestrun.Numbers3\r\n\x1a\0"
                                                         "\xff\xff\xff\xff\xff\xff\xff"
                                                         "\xff\xff\xff\xff\xff\xff\xff\xff",
                                                         35};

// The format of the ナンバーズ3 plan after its signature.
inline constexpr std::int32_t kNumbers3PlanVersion = 1;

inline bool HasNumbers3PlanSignature(std::string_view bytes)
{
    return bytes.starts_with(kNumbers3PlanSignature);
}

} // namespace kestrun
