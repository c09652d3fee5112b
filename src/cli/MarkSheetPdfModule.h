#pragma once

#include <cstddef>

#include "printing/MarkSheetLayout.h"

namespace kestrun {

// The mark sheets' PDF output lives in a module of its own, loaded by
// `marksheet --pdf` alone: drawing pages needs Qt GUI, whose loading (with
// fontconfig, freetype, D-Bus, ...) would cost every other command's start.

// The module's file, at this path from the top of the program's tree (the
// prefix when installed, the build tree's top before).
inline constexpr const char* kMarkSheetPdfModulePath = KESTRUN_MARKSHEET_PDF_MODULE;

// Its one entry point, looked up by this name: draws the pages into the PDF
// file at `path`, A4 portrait without margins; false when it cannot.
inline constexpr const char* kWriteMarkSheetPdfSymbol = "kestrun_write_mark_sheet_pdf";
using WriteMarkSheetPdfFunction = bool (*)(const char* path, const MarkSheetPage* pages,
                                           std::size_t pageCount, const IndexFont* font);

} // namespace kestrun
