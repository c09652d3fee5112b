// The month-page scan: any page, searched for a small set of draws in
// both variants, is scanned without a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "database/ResultPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestrun;
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    for (const std::string_view draw : {"1", "1030", "01030", "6180", "9999999999"}) {
        for (const ResultVariant variant : {ResultVariant::WinningNumber, ResultVariant::Full}) {
            DrawResult result;
            if (ScanResultPage(page, draw, variant, result) == PageScan::Found) {
                FUZZ_CHECK(result.winningNumber.size() <= page.size());
            }
        }
    }
    return 0;
}
