#pragma once

#include <string>
#include <string_view>

#include "core/Judging.h"
#include "database/DrawDetails.h"

namespace kestrun {

// How much of the draw's row a download reads: the database dialog needs
// only the winning number, the main view also the four prizes.
enum class ResultVariant { WinningNumber, Full };

// The download's output texts, Shift-JIS. The scan writes each as soon as it
// has read it, so a scan that stops part-way leaves what it had read and the
// earlier values of the rest: the caller owns them from one job to the next.
struct DrawResult {
    std::string winningNumber;       // the four bytes of the winning number
    PerCategory<std::string> prizes; // per line: "905,900" or "該当なし", straight first
    // What a results file tells beyond them (date, prizes, winners, sales);
    // the month pages tell none of it.
    DrawDetails details;
};

enum class PageScan {
    NotOnPage, // no line holds the draw-row key
    Found,     // the draw was read completely
    CutShort,  // the page ended while the winning number or a prize was still missing
};

// Deletes every tag, "<" through the first ">" after it; the text between
// tags stays in place. A "<" with no ">" after it starts a tag that goes on
// in the next line, so it and the rest of the line are deleted.
std::string RemoveTags(std::string_view line);

// Deletes every ASCII space; ideographic spaces and tabs stay.
std::string RemoveSpaces(std::string_view line);

// Scans one month page (Shift-JIS bytes, lines ending at LF, every CR
// dropped) for the row of the draw whose number text is drawNumber: first
// the line holding ">第" drawNumber "回<", then the winning number as the
// first following line that, freed of tags and spaces, is exactly 4 bytes
// holding neither "口" nor "H"; with the full variant then the four prizes,
// each from the next line holding "円" (the text before it) or "該当なし".
// A page that ends during the results gives CutShort: the draw's row is on
// this page, so no other month can hold it.
PageScan ScanResultPage(std::string_view page, std::string_view drawNumber, ResultVariant variant,
                        DrawResult& result);

} // namespace kestrun
