#include "document/DocumentFile.h"

#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"

namespace kestrun {

std::expected<void, DocumentError> OpenDocument(CKestrunDoc& doc, const std::string& path,
                                                const PrintSettingsSource& settings)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::unexpected(DocumentError{FileFailureMessage(Sjis("ファイルを開けませんでした。"), bytes.error())});
    }
    doc.DeleteContents();
    if (!bytes->empty() && !doc.Deserialize(*bytes)) {
        doc.DeleteContents();
        doc.OnNewDocument(settings);
        return std::unexpected(DocumentError{Sjis("予期しないファイル形式です。")});
    }
    doc.SetModifiedFlag(false);
    return {};
}

std::expected<void, DocumentError> SaveDocument(CKestrunDoc& doc, const std::string& path)
{
    if (const auto written = WriteFileAtomically(path, doc.Serialize()); !written) {
        return std::unexpected(
            DocumentError{FileFailureMessage(Sjis("ファイルを保存できませんでした。"), written.error())});
    }
    doc.SetModifiedFlag(false);
    return {};
}

} // namespace kestrun
