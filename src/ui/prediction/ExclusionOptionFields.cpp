/*
 * Connects the exclusion controls of a prediction dialog to plain fields and turns those fields
 * into prediction options. Bind is called once the dialog has its controls; later exchanges write
 * into the same fields, so the struct must stay in place as long as the exchange is used. Options
 * then reads whatever the last exchange left.
 */
#include "ui/prediction/ExclusionOptionFields.h"

#include <array>
#include <string>

#include "platform/DataExchange.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using namespace id::prediction;

// The index is the position counted from the left, whatever digit the control is named after; a
// game with fewer positions uses the leading entries.
constexpr std::array kFrequentEdits{FrequentThousandsEdit, FrequentHundredsEdit, FrequentTensEdit,
                                    FrequentOnesEdit};
constexpr std::array kRareEdits{RareThousandsEdit, RareHundredsEdit, RareTensEdit, RareOnesEdit};
constexpr int kMostExcluded = 2;

FieldRange ExcludedCountField(Game game, std::size_t position, const char* which)
{
    return {PositionName(game, static_cast<int>(position)).bytes + "の" + which + "数字の除外数", 0,
            kMostExcluded};
}

} // namespace

void ExclusionOptionFields::Bind(DataExchange& exchange, Game game)
{
    const auto positions = static_cast<std::size_t>(GameDigits(game).count);
    exchange.BindCheck(ExcludePreviousCheck, excludePrevious);
    exchange.BindCheck(ExcludeFrequentCheck, excludeFrequent);
    // Only the game's own positions are bound, so counts beyond them keep their initial 0.
    for (std::size_t position = 0; position < positions; ++position) {
        exchange.BindIntCheckedByWindow(kFrequentEdits[position], frequentCounts[position],
                                        ExcludedCountField(game, position, "多い"));
    }
    exchange.BindCheck(ExcludeRareCheck, excludeRare);
    for (std::size_t position = 0; position < positions; ++position) {
        exchange.BindIntCheckedByWindow(kRareEdits[position], rareCounts[position],
                                        ExcludedCountField(game, position, "少ない"));
    }
}

PredictionOptions ExclusionOptionFields::Options() const
{
    // The values are given by place, so their order must follow the members of PredictionOptions;
    // a check counts as set when it is not 0.
    return PredictionOptions{excludePrevious != 0, excludeFrequent != 0, frequentCounts, excludeRare != 0,
                             rareCounts};
}

} // namespace kestrun
