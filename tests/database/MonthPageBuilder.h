#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Judging.h"

namespace kestrun {

// The prize cells of a typical draw, as the page shows them.
inline const PerCategory<std::string> kTypicalPrizeCells = {"905,900円", "37,700円", "452,900円", "18,800円"};

// A month results page in the layout the download relies on, written in
// UTF-8 and built as Shift-JIS with CR LF line ends. A draw's block is its
// row ("第N回" between two tags), a date line holding "H", the winning number
// in a cell, and per category a line of winners ("口") and one of the prize.
class MonthPageBuilder
{
public:
    MonthPageBuilder();

    // A whole block with the given prize cells ("905,900円", "該当なし").
    MonthPageBuilder& Draw(std::string_view drawNumber, std::string_view winningNumber,
                           const PerCategory<std::string>& prizeCells = kTypicalPrizeCells);

    // The pieces of a block, for pages that bend the layout.
    MonthPageBuilder& DrawRow(std::string_view drawNumber);
    MonthPageBuilder& WinningNumber(std::string_view winningNumber);
    MonthPageBuilder& Prize(std::string_view category, std::string_view cell);

    MonthPageBuilder& Line(std::string_view utf8);
    // Shift-JIS bytes put in as they are, with no line end of their own.
    MonthPageBuilder& Bytes(std::string_view bytes);

    std::string Build() const;

private:
    std::string m_page;
};

} // namespace kestrun
