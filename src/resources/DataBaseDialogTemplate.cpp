/*
 * Describes the database window as a constant control table and the DialogTemplate that refers to
 * it. The list of draws fills the left side, the fields and buttons that work on it stand at the
 * right, and two status lines run along the bottom.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// DrawNumberEdit and WinningNumberEdit are ids the main form uses too, so code that looks them up
// must do so in the right window. The fixed labels share id::Static and cannot be told apart by
// id.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "当選数字：", 7, 7, 60, 8},
    {id::database::DrawList, ControlKind::ListView, "", 7, 18, 140, 176},
    {id::Static, ControlKind::Text, "第", 155, 20, 9, 8},
    {id::DrawNumberEdit, ControlKind::Edit, "", 165, 18, 42, 12, DigitsOnly | RightAligned},
    {id::Static, ControlKind::Text, "回", 210, 20, 10, 8},
    {id::Static, ControlKind::Text, "当選数字：", 155, 38, 42, 8},
    {id::WinningNumberEdit, ControlKind::Edit, "", 197, 36, 27, 12, RightAligned},
    {id::database::AddButton, ControlKind::PushButton, "追加", 155, 58, 33, 14},
    {id::database::ChangeButton, ControlKind::PushButton, "変更", 191, 58, 33, 14},
    {id::database::DownloadButton, ControlKind::PushButton, "DL", 155, 78, 33, 14},
    {id::database::AutoUpdateButton, ControlKind::PushButton, "自動更新", 191, 78, 33, 14},
    {id::database::ImportHint, ControlKind::Text,
     "履歴ファイルがあれば、「データベース」の「インポート...」で過去の抽選結果を取り込めます。", 155, 100,
     69, 58, WordWrap},
    {id::database::BundledImportButton, ControlKind::PushButton, "同梱の履歴を取り込む", 155, 160, 69, 16},
    {id::database::UndoButton, ControlKind::PushButton, "元に戻す", 155, 180, 33, 14},
    {id::Ok, ControlKind::DefaultPushButton, "終了", 191, 180, 33, 14},
    {id::database::StandingText, ControlKind::Text, "", 7, 198, 217, 8},
    {id::database::PathText, ControlKind::Edit, "", 7, 209, 217, 12, ReadOnly},
};

// Keeps a span over kControls, which therefore has to remain a static array.
const DialogTemplate kTemplate{
    id::DataBaseDialog, "データベースの管理", 232, 226, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& DataBaseDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
