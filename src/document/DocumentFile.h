#pragma once

#include <expected>
#include <string>

#include "document/DocumentError.h"
#include "document/KestrunDoc.h"

namespace kestrun {

// Opens a plan file into the document. A 0-byte file only empties the arrays.
// A file in an unexpected format leaves the plan reset as by File New and
// reports "予期しないファイル形式です。"; a file that cannot be read reports
// "ファイルを開けませんでした。" with the file and the reason.
std::expected<void, DocumentError> OpenDocument(CKestrunDoc& doc, const std::string& path,
                                                const PrintSettingsSource& settings);

// Saves the plan without ever destroying the previous file: a failed save
// leaves it exactly as it was and reports "ファイルを保存できませんでした。"
// with the file and the reason.
std::expected<void, DocumentError> SaveDocument(CKestrunDoc& doc, const std::string& path);

} // namespace kestrun
