// The mark-sheet layout over any print settings a plan file of either game
// can hold: every page and the test page are laid out or the plan refused,
// and no mark leaves a metre's reach.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "PlanSetup.h"
#include "document/KestrunDoc.h"
#include "printing/MarkSheetLayout.h"

namespace {

// A metre in the layout's 0.1 mm.
constexpr std::int32_t kReach = 10'000;

// Each edge is compared by absolute value, so a mark pushed to the negative side is held to the
// same limit, and exactly 10,000 still passes.
void CheckWithinReach(const kestrun::MarkSheetPage& page)
{
    for (const kestrun::MarkRect& mark : page.marks) {
        FUZZ_CHECK(std::abs(mark.left) <= kReach && std::abs(mark.right) <= kReach);
        FUZZ_CHECK(std::abs(mark.top) <= kReach && std::abs(mark.bottom) <= kReach);
    }
}

// Gives the new document value-initialised print settings, so a run depends on the fuzz input
// alone and not on settings held elsewhere.
class NoSettings : public kestrun::PrintSettingsSource
{
public:
    kestrun::PrintSettings ReadPrintSettings() const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestrun;
    FuzzedDataProvider input(data, size);
    CKestrunDoc doc;
    const Game game = input.ConsumeBool() ? Game::Numbers3 : Game::Numbers4;
    doc.OnNewDocument(NoSettings{}, game);
    const auto playTypes = PlayTypesOf(game);
    // The range is inclusive at both ends, hence the size less one. Drawing from the game's own
    // list keeps out play types it does not sell.
    doc.SetPlayType(playTypes[input.ConsumeIntegralInRange<std::size_t>(0, playTypes.size() - 1)]);
    PrintSettings print;
    // The fields take any 32-bit value, negatives and extremes included. They are drawn in list
    // order, so reordering the list changes what a saved input means.
    for (std::int32_t* field :
         {&print.offsetX, &print.offsetY, &print.sheetOrientation, &print.printMultiple,
          &print.printContinuation, &print.multipleCount, &print.continuationCount, &print.printIndex}) {
        *field = input.ConsumeIntegral<std::int32_t>();
    }
    doc.SetStoredPrintSettings(print);
    // Drawn in its own statement because C++ does not fix the order in which arguments are
    // evaluated; two draws inside the call could swap between compilers.
    const auto positionPitch = input.ConsumeIntegral<std::int32_t>();
    doc.SetPitchAdjusts(positionPitch, input.ConsumeIntegral<std::int32_t>());
    // Zero lines is a valid draw too, so the layout also meets an empty plan.
    const auto lines = input.ConsumeIntegralInRange<int>(0, 12);
    for (int line = 0; line < lines; ++line) {
        NumberPattern pattern;
        for (auto& digit : pattern.digits) {
            digit = input.ConsumeIntegralInRange<std::int32_t>(0, 9);
        }
        AppendLine(doc, pattern);
    }
    if (const auto testPage = LayoutTestPage(doc)) {
        CheckWithinReach(*testPage);
    }
    const auto pages = LayoutMarkSheets(doc, 1, MarkSheetPageCount(doc.Lines().Size()));
    if (!pages) {
        return 0;
    }
    for (const MarkSheetPage& page : *pages) {
        CheckWithinReach(page);
    }
    return 0;
}
