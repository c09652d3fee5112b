#pragma once

#include <expected>
#include <string>
#include <vector>

#include "printing/MarkSheetLayout.h"

namespace kestrun {

// Draws the pages into the PDF file at `path` through the PDF module, loaded
// on the first call. The error is the message to show: the module's when it
// cannot be loaded, the program's own when the file cannot be written.
std::expected<void, std::string>
WriteMarkSheetPdf(const std::string& path, const std::vector<MarkSheetPage>& pages, const IndexFont& font);

} // namespace kestrun
