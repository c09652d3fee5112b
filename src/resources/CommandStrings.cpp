/*
 * Holds the status-bar prompts and tooltips of the commands in one constant table and looks them
 * up by command id. A lookup first folds the recent-file ids into one, then searches the table
 * from the top, and gives back a copy of the entry or nothing.
 */
#include "resources/CommandStrings.h"

#include <algorithm>
#include <iterator>

#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// The order has no meaning for the lookup, but an id should appear once, since the search stops at
// the first match. Commands that share their wording, such as the two text outputs, still need an
// entry each.
constexpr CommandString kCommandStrings[] = {
    {id::MarkSheetPrint, "マークシート印刷", "マークシート印刷"},
    {id::ResultDownload, "抽選結果のダウンロード", "抽選結果のダウンロード"},
    {id::PrintSetting, "印刷設定", "印刷設定"},
    {id::ResultsServerSetting, "抽選結果の取得元とそのアドレスを設定します。", "結果サーバー設定"},
    {id::MarkSheetPreview, "マークシートに印刷される位置を確かめます。", "マークシート印刷プレビュー"},
    {id::DataAnalysis, "データ分析", "データの分析"},
    {id::DataBaseManagement, "データベースの管理", "データベースの管理"},
    {id::HistoryImport, "履歴ファイルの抽選結果をデータベースに取り込みます。", "インポート"},
    {id::HistoryExport, "データベースの抽選結果を履歴ファイルに書き出します。", "エクスポート"},
    {id::BackTest, "予想の買い方を過去の抽選で試し、収支をランダム選択と比べます。", "予想の検証"},
    {id::PayoutTrends, "数字の種類や特徴ごとに、過去の回の当せん金の平均をすべての数字と比べます。",
     "当せん金の傾向"},
    {id::PatternPrediction, "パターン予想", "パターン予想"},
    {id::PredictionExtract, "予想データによる抽出", "予想データによる抽出"},
    {id::LineFilter, "数字の合計や連番などの条件で買い目を絞り込みます。", "フィルター"},
    {id::LedgerAdd, "いまの買い目を購入した記録として残します。", "購入記録に追加"},
    {id::Ledger, "購入した記録と、その当選金額・収支・回収率を見ます。", "購入記録"},
    {id::NumberPrediction, "数字予想", "数字予想"},
    {id::ResultPrint, "結果印刷", "結果印刷"},
    {id::LinesTextOutput, "テキストファイルに出力", "テキストファイルに出力"},
    {id::ResultTextOutput, "テキストファイルに出力", "テキストファイルに出力"},
    {id::LinesPrint, "購入パターンリスト印刷", "購入パターンリスト印刷"},
    {id::FileNew, "新規にファイルを作成", "新規ファイル"},
    {id::GameNumbers4, "ナンバーズ4の買い目を作る", "ナンバーズ4"},
    {id::GameNumbers3, "ナンバーズ3の買い目を作る", "ナンバーズ3"},
    {id::FileOpen, "既存のファイルを開く", "開く"},
    {id::FileSave, "作業中のファイルを上書きして保存", "保存"},
    {id::FileSaveAs, "作業中のファイルを新しい名前で保存", "名前をつけて保存"},
    {id::EditUndo, "買い目や入力欄への直前の変更を取り消します。", "元に戻す"},
    {id::EditRedo, "取り消した変更をやり直します。", "やり直し"},
    {id::HelpContents,
     "使い方の説明を開きます。ウィンドウの中で F1 を押すと、そのウィンドウの説明が開きます。", "使い方"},
    {id::AppAbout, "プログラム情報、バージョン、著作権を表示します。", "バージョン情報"},
    // The platform's own strings for the two standard commands the program
    // does not describe itself.
    {id::AppExit, "アプリケーションを終了し、ファイルの保存を指示します。", "終了"},
    {id::FirstRecentFile, "指定のファイルを開きます。", "開く"},
};

} // namespace

// Returns nullopt for an id without an entry, so callers have to handle a command that has no
// strings. The copy holds pointers to string literals, which stay valid for the whole run.
std::optional<CommandString> FindCommandString(int commandId)
{
    // The recent files share the entry of the first one: FirstRecentFile + 1 is looked up as
    // FirstRecentFile. The upper bound is inclusive, and the first id needs no change.
    if (commandId > id::FirstRecentFile && commandId <= id::LastRecentFile) {
        commandId = id::FirstRecentFile;
    }
    const auto* found = std::ranges::find(kCommandStrings, commandId, &CommandString::commandId);
    if (found == std::end(kCommandStrings)) {
        return std::nullopt;
    }
    return *found;
}

} // namespace kestrun
