#pragma once

#include <expected>
#include <string>

#include "document/KestrunDoc.h"

namespace kestrun {

struct DocumentError {
    std::string message; // Shift-JIS, shown as it is
};

// Opens a plan file into the document. A 0-byte file only empties the arrays.
// A file in an unexpected format leaves the plan reset as by File New and
// reports "予期しないファイル形式です。".
std::expected<void, DocumentError> OpenDocument(CKestrunDoc& doc, const std::string& path,
                                                const PrintSettingsSource& settings);

// Saves the plan without ever destroying the previous file: a failed save
// leaves it exactly as it was.
std::expected<void, DocumentError> SaveDocument(CKestrunDoc& doc, const std::string& path);

} // namespace kestrun
