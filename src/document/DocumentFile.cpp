/*
 * Moves a plan between a file and the document, turning file errors into messages for the user.
 * OpenDocument reads all the bytes and tries them on a copy before it touches the open plan;
 * SaveDocument writes the serialized plan atomically. Both clear the modified flag only on
 * success.
 */
#include "document/DocumentFile.h"

#include <utility>

#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"

namespace kestrun {

std::expected<void, DocumentError> OpenDocument(CKestrunDoc& doc, const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        const SjisMessage message = FileFailureMessage(Sjis("ファイルを開けませんでした。"), bytes.error());
        return std::unexpected(DocumentError{DocumentErrorCode::CannotOpen, message});
    }
    // Read into a copy first: bytes that are no plan (0 bytes among them)
    // leave the plan that was open as it was.
    CKestrunDoc candidate = doc;
    if (bytes->empty()) {
        return Fail(DocumentErrorCode::UnexpectedFormat, Sjis("予期しないファイル形式です。"));
    }
    // Deserialize changes its object even when it fails, so a failure must end here, with only the
    // copy changed.
    if (auto read = candidate.Deserialize(*bytes); !read) {
        return read;
    }
    const PlanChangeScope command(doc);
    doc.DeleteContents();
    (void)doc.Deserialize(*bytes);
    // Comes after the loading, whose changes are not edits to save.
    doc.SetModifiedFlag(false);
    return {};
}

std::expected<void, DocumentError> SaveDocument(CKestrunDoc& doc, const std::string& path)
{
    if (const auto written = WriteFileAtomically(path, doc.Serialize()); !written) {
        const SjisMessage message =
            FileFailureMessage(Sjis("ファイルを保存できませんでした。"), written.error());
        return std::unexpected(DocumentError{DocumentErrorCode::CannotSave, message});
    }
    doc.SetModifiedFlag(false);
    return {};
}

} // namespace kestrun
