#include "document/DocumentFile.h"

#include <utility>

#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"

namespace kestrun {

std::expected<void, DocumentError> OpenDocument(CKestrunDoc& doc, const std::string& path,
                                                const PrintSettingsSource& settings)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        const SjisMessage message = FileFailureMessage(Sjis("ファイルを開けませんでした。"), bytes.error());
        return std::unexpected(DocumentError{DocumentErrorCode::CannotOpen, message});
    }
    const PlanChangeScope command(doc);
    std::string drawNumberBefore = doc.DrawNumber();
    doc.DeleteContents();
    // A file of 0 bytes only empties the arrays.
    if (!bytes->empty()) {
        if (auto read = doc.Deserialize(*bytes); !read) {
            // The plan is reset as by File New, which keeps the draw number:
            // the one it had before, not what the failed read left there.
            doc.SetDrawNumber(drawNumberBefore);
            doc.DeleteContents();
            doc.OnNewDocument(settings);
            return read;
        }
    }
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
