#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "抽選結果をダウンロードするサーバーのアドレスを入力してください。", 12, 8,
     216, 8},
    {id::Static, ControlKind::Text, "（例：http://www.example.jp）", 12, 20, 216, 8},
    {id::resultsServer::AddressEdit, ControlKind::Edit, "", 12, 34, 216, 14},
    {id::Ok, ControlKind::DefaultPushButton, "OK", 116, 58, 50, 14, GroupStart},
    {id::Cancel, ControlKind::PushButton, "キャンセル", 178, 58, 50, 14},
};

const DialogTemplate kTemplate{
    id::ResultsServerDialog, "結果サーバー設定", 240, 80, "MS UI Gothic", 9, kControls,
};

} // namespace

const DialogTemplate& ResultsServerDialogTemplate()
{
    return kTemplate;
}

} // namespace kestrun
