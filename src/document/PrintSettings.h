#pragma once

#include <cstdint>

namespace kestrun {

// The print settings a new plan takes from the settings store (section "PS").
// The defaults are those of a store that has no such keys yet.
struct PrintSettings {
    std::int32_t offsetX = 0;           // "PPX", 0.1 mm, positive to the right
    std::int32_t offsetY = 0;           // "PPY", 0.1 mm, positive downwards
    std::int32_t sheetOrientation = 0;  // "PTY", 0 縦, 1 横
    std::int32_t printMultiple = 0;     // "BKU"
    std::int32_t printContinuation = 0; // "BKE"
    std::int32_t multipleCount = 2;     // "NKU", 2..10
    std::int32_t continuationCount = 2; // "NKE", 2..10
    std::int32_t printIndex = 1;        // "BIN"

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The ranges the print settings dialog accepts.
inline constexpr std::int32_t kMaxPrintOffsetX = 2000;
inline constexpr std::int32_t kMaxPrintOffsetY = 3000;
inline constexpr std::int32_t kMinMarkedCount = 2;
inline constexpr std::int32_t kMaxMarkedCount = 10;

// Where File New reads the print settings from; the application's settings
// store implements it, which keeps this library free of the GUI toolkit.
class PrintSettingsSource
{
public:
    virtual ~PrintSettingsSource() = default;
    virtual PrintSettings ReadPrintSettings() const = 0;
};

} // namespace kestrun
