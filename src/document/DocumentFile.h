#pragma once

#include <expected>
#include <string>

#include "document/DocumentError.h"
#include "document/KestrunDoc.h"

namespace kestrun {

// Opens a plan file into the document. A file that is no plan (0 bytes, cut
// short, another kind) reports "予期しないファイル形式です。", one that cannot be
// read "ファイルを開けませんでした。" with the file and the reason; either
// leaves the plan that was open as it was.
std::expected<void, DocumentError> OpenDocument(CKestrunDoc& doc, const std::string& path);

// Saves the plan without ever destroying the previous file: a failed save
// leaves it exactly as it was and reports "ファイルを保存できませんでした。"
// with the file and the reason.
std::expected<void, DocumentError> SaveDocument(CKestrunDoc& doc, const std::string& path);

} // namespace kestrun
