#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Judging.h"

namespace kestrun {

// What the database file has no room for: the day of a draw, the prize per
// line and the number of winning lines of each category and the sales, as a
// history file or the results download gives them.
struct DrawDetails {
    std::string date; // "YYYY-MM-DD"; empty when not known
    // Yen per line, straight first; 0 when nobody won; nullopt when not known.
    PerCategory<std::optional<std::int64_t>> prizes{};
    // Winning lines, straight first; nullopt when not known.
    PerCategory<std::optional<std::int64_t>> winners{};
    std::optional<std::int64_t> sales{}; // yen; nullopt when not known

    bool IsEmpty() const;
    bool HasWinnersOrSales() const;
    // Takes from `other` each field this one does not know.
    void FillMissingFrom(const DrawDetails& other);

    friend bool operator==(const DrawDetails&, const DrawDetails&) = default;
};

// The details of the stored draws, keyed by DrawKey ("01030" and "1030"
// are one draw).
class DrawDetailsStore
{
public:
    const DrawDetails* Find(std::string_view drawNumber) const;
    DrawDetails& At(std::string_view drawNumber);
    void Erase(std::string_view drawNumber);

    friend bool operator==(const DrawDetailsStore&, const DrawDetailsStore&) = default;

private:
    std::map<std::string, DrawDetails, std::less<>> m_details;
};

} // namespace kestrun
