#include "database/DrawDetails.h"

#include <algorithm>

#include "database/DrawChecks.h"

namespace kestrun {

bool DrawDetails::IsEmpty() const
{
    return date.empty() && std::ranges::none_of(prizes, [](const auto& prize) { return prize.has_value(); });
}

void DrawDetails::FillMissingFrom(const DrawDetails& other)
{
    if (date.empty()) {
        date = other.date;
    }
    for (std::size_t k = 0; k < prizes.size(); ++k) {
        if (!prizes[k]) {
            prizes[k] = other.prizes[k];
        }
    }
}

const DrawDetails* DrawDetailsStore::Find(std::string_view drawNumber) const
{
    const auto found = m_details.find(DrawKey(drawNumber));
    return found == m_details.end() ? nullptr : &found->second;
}

DrawDetails& DrawDetailsStore::At(std::string_view drawNumber)
{
    return m_details[DrawKey(drawNumber)];
}

void DrawDetailsStore::Erase(std::string_view drawNumber)
{
    m_details.erase(DrawKey(drawNumber));
}

} // namespace kestrun
