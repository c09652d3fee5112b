/*
 * Holds the layout of the dialog that picks the source of the results as constant data: a table of
 * controls, and a template that joins it with the dialog's id, caption, size and font. Callers get
 * the one template by reference.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// After id, kind and text come x, y, width and height. GroupStart stands on the first radio button
// and next on the check box, so both radio buttons fall between two marks.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "抽選結果の取得元を選び、そのアドレスを入力してください。", 12, 8, 216,
     8},
    {id::resultsServer::FilesRadio, ControlKind::RadioButton, "結果ファイル（現行）", 12, 22, 216, 10,
     GroupStart},
    {id::resultsServer::FilesAddressEdit, ControlKind::Edit, "", 24, 34, 204, 14},
    {id::Static, ControlKind::Text, "（例：https://www.example.jp/numbers/csv/）", 24, 50, 204, 8},
    {id::resultsServer::PagesRadio, ControlKind::RadioButton, "月別ページ（旧形式）", 12, 64, 216, 10},
    {id::resultsServer::AddressEdit, ControlKind::Edit, "", 24, 76, 204, 14},
    {id::Static, ControlKind::Text, "（例：http://www.example.jp）", 24, 92, 204, 8},
    {id::resultsServer::CheckAtStartCheck, ControlKind::CheckBox, "起動時に新しい結果を確認する", 12, 108,
     216, 10, GroupStart},
    {id::Ok, ControlKind::DefaultPushButton, "OK", 116, 126, 50, 14, GroupStart},
    {id::Cancel, ControlKind::PushButton, "キャンセル", 178, 126, 50, 14},
};

const DialogTemplate kTemplate{
    id::ResultsServerDialog, "結果サーバー設定", 240, 148, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& ResultsServerDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
