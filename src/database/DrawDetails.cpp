/*
 * Merges and looks up the extra facts known about draws. Unknown amounts are empty optionals, so a
 * known 0 counts as a value and is not overwritten by a merge. The store turns each draw number
 * into its DrawKey first, so different spellings of one draw reach the same entry.
 */
#include "database/DrawDetails.h"

#include <algorithm>

#include "database/DrawChecks.h"

namespace kestrun {

namespace {

using Amount = std::optional<std::int64_t>;

bool NoneKnown(const PerCategory<Amount>& amounts)
{
    return std::ranges::none_of(amounts, [](const Amount& amount) { return amount.has_value(); });
}

void FillMissing(Amount& amount, const Amount& other)
{
    if (!amount) {
        amount = other;
    }
}

void FillMissing(PerCategory<Amount>& amounts, const PerCategory<Amount>& other)
{
    for (std::size_t k = 0; k < amounts.size(); ++k) {
        FillMissing(amounts[k], other[k]);
    }
}

} // namespace

bool DrawDetails::IsEmpty() const
{
    return date.empty() && NoneKnown(prizes) && !HasWinnersOrSales();
}

bool DrawDetails::HasWinnersOrSales() const
{
    return !NoneKnown(winners) || sales.has_value();
}

void DrawDetails::FillMissingFrom(const DrawDetails& other)
{
    if (date.empty()) {
        date = other.date;
    }
    FillMissing(prizes, other.prizes);
    FillMissing(winners, other.winners);
    FillMissing(sales, other.sales);
}

const DrawDetails* DrawDetailsStore::Find(std::string_view drawNumber) const
{
    // Map entries stay in place as others are added, so the returned pointer holds until this
    // entry is erased.
    const auto found = m_details.find(DrawKey(drawNumber));
    return found == m_details.end() ? nullptr : &found->second;
}

DrawDetails& DrawDetailsStore::At(std::string_view drawNumber)
{
    // Creates an empty entry when the draw has none; a lookup that must not add one goes through
    // Find.
    return m_details[DrawKey(drawNumber)];
}

void DrawDetailsStore::Erase(std::string_view drawNumber)
{
    m_details.erase(DrawKey(drawNumber));
}

} // namespace kestrun
