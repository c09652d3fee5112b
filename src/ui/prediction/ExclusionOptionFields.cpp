/*
 * Connects the exclusion controls shared by two dialogs to one struct. Bind registers the fields
 * with the dialog's exchange, which fills them on UpdateData(true); Options then turns them into
 * the prediction's input. The struct must therefore stay in place as long as the exchange is used.
 */
#include "ui/prediction/ExclusionOptionFields.h"

#include <array>

#include "platform/DataExchange.h"
#include "platform/DialogBuilder.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using namespace id::prediction;

// Thousands first: the index of an edit is also its position in the counts, here and in
// kRareEdits.
constexpr std::array kFrequentEdits{FrequentThousandsEdit, FrequentHundredsEdit, FrequentTensEdit,
                                    FrequentOnesEdit};
constexpr std::array kRareEdits{RareThousandsEdit, RareHundredsEdit, RareTensEdit, RareOnesEdit};
constexpr std::array kCountUpDowns{FrequentThousandsUpDown, FrequentHundredsUpDown, FrequentTensUpDown,
                                   FrequentOnesUpDown,      RareThousandsUpDown,    RareHundredsUpDown,
                                   RareTensUpDown,          RareOnesUpDown};
// Limits the stepping of the up-downs; Bind passes no limits for typed numbers.
constexpr int kMostExcluded = 2;

} // namespace

void ExclusionOptionFields::Bind(DataExchange& exchange)
{
    exchange.BindCheck(ExcludePreviousCheck, excludePrevious);
    exchange.BindCheck(ExcludeFrequentCheck, excludeFrequent);
    for (std::size_t position = 0; position < kFrequentEdits.size(); ++position) {
        exchange.BindInt(kFrequentEdits[position], frequentCounts[position]);
    }
    exchange.BindCheck(ExcludeRareCheck, excludeRare);
    for (std::size_t position = 0; position < kRareEdits.size(); ++position) {
        exchange.BindInt(kRareEdits[position], rareCounts[position]);
    }
}

PredictionOptions ExclusionOptionFields::Options() const
{
    // Initialised by position, so swapping the two count fields would still compile. A check
    // counts as set for any value but 0.
    return PredictionOptions{excludePrevious != 0, excludeFrequent != 0, frequentCounts, excludeRare != 0,
                             rareCounts};
}

void SetExclusionCountRanges(const QWidget& dialog)
{
    for (const int upDown : kCountUpDowns) {
        Control<UpDownControl>(dialog, upDown)->SetRange(0, kMostExcluded);
    }
}

} // namespace kestrun
