/*
 * Lays out the import window as constant data: a field for a file or web address, a progress bar
 * and a read-only summary of the import.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// Import is the default button and closing is a plain one, so Enter in the source field stands for
// importing, not for leaving.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "履歴ファイル、または http:// か https:// で始まるアドレス：", 7, 7, 263,
     8},
    {id::historyImport::SourceEdit, ControlKind::Edit, "", 7, 18, 218, 14},
    {id::historyImport::BrowseButton, ControlKind::PushButton, "参照...", 230, 18, 40, 14},
    {id::historyImport::ImportButton, ControlKind::DefaultPushButton, "インポート", 7, 38, 50, 14},
    {id::historyImport::Progress, ControlKind::ProgressBar, "", 64, 40, 100, 10},
    {id::historyImport::Summary, ControlKind::RichEdit, "", 7, 58, 263, 112, ReadOnly | VerticalScroll},
    {id::Cancel, ControlKind::PushButton, "閉じる", 220, 176, 50, 14},
};

const DialogTemplate kTemplate{
    id::HistoryImportDialog, "履歴ファイルのインポート", 277, 196, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& HistoryImportDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
