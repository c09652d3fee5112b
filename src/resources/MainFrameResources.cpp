/*
 * Holds the main window's menu bar, toolbar and Ctrl shortcuts as compile-time tables and hands
 * them out as read-only spans. The menu is a tree: MainMenu() gives the top-level popups, and a
 * popup's children span points at another array here, down to the nested print and text-output
 * menus. Command ids tie the tables together, so FileSave (57603) is the same command in the menu,
 * on the toolbar and as Ctrl+S. The arrays last as long as the program, so a caller may keep a
 * span.
 */
#include "resources/MainFrameResources.h"

#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using enum MenuEntryKind;

constexpr MenuEntry kSeparator{Separator, 0, ""};

// Has to be defined before kFileMenu, whose popup entry points at this array instead of copying
// it.
constexpr MenuEntry kPrintMenu[] = {
    {Command, id::MarkSheetPrint, "マークシート印刷(&P)"},
    {Command, id::MarkSheetPreview, "マークシート印刷プレビュー(&V)"},
    {Command, id::LinesPrint, "購入パターンリスト印刷(&B)"},
    {Command, id::ResultPrint, "結果印刷(&R)"},
};

constexpr MenuEntry kTextOutputMenu[] = {
    {Command, id::LinesTextOutput, "購入パターンリスト(&B)"},
    {Command, id::ResultTextOutput, "結果(&R)"},
};

constexpr MenuEntry kFileMenu[] = {
    {Command, id::FileNew, "新規作成(&N)"},
    {Command, id::FileOpen, "開く(&O)..."},
    {Command, id::FileSave, "上書き保存(&S)"},
    {Command, id::FileSaveAs, "名前を付けて保存(&A)..."},
    kSeparator,
    {Popup, 0, "印刷(&P)", kPrintMenu},
    {Popup, 0, "テキストファイルに出力(&T)", kTextOutputMenu},
    kSeparator,
    {RecentFiles, 0, "最近使ったファイル"},
    kSeparator,
    {Command, id::AppExit, "アプリケーションの終了(&X)"},
};

constexpr MenuEntry kEditMenu[] = {
    {Command, id::EditUndo, "元に戻す(&U)\tCtrl+Z"},
    {Command, id::EditRedo, "やり直し(&R)\tCtrl+Y"},
};

constexpr MenuEntry kGameMenu[] = {
    {Choice, id::GameNumbers4, "ナンバーズ4(&4)"},
    {Choice, id::GameNumbers3, "ナンバーズ3(&3)"},
};

// The letter after "&" differs for every item of a popup; check this when adding one, since a
// repeated letter no longer picks a single item.
constexpr MenuEntry kDataBaseMenu[] = {
    {Command, id::DataBaseManagement, "管理(&E)"},
    {Command, id::HistoryImport, "インポート(&I)..."},
    {Command, id::HistoryExport, "エクスポート(&X)..."},
    {Command, id::DataAnalysis, "データ分析(&A)"},
    {Command, id::NumberPrediction, "数字予想(&N)"},
    {Command, id::PatternPrediction, "パターン予想(&P)"},
    {Command, id::PredictionExtract, "予想データによる抽出(&S)"},
    {Command, id::BackTest, "予想の検証(&V)..."},
    {Command, id::PayoutTrends, "当せん金の傾向(&T)..."},
    kSeparator,
    {Command, id::LedgerAdd, "購入記録に追加(&R)..."},
    {Command, id::Ledger, "購入記録(&L)..."},
    kSeparator,
    {Command, id::LineFilter, "フィルター(&F)..."},
};

constexpr MenuEntry kDownloadMenu[] = {
    {Command, id::ResultDownload, "抽選結果のダウンロード(&R)"},
};

constexpr MenuEntry kSettingsMenu[] = {
    {Command, id::PrintSetting, "印刷設定(&P)"},
    {Command, id::ResultsServerSetting, "結果サーバー設定(&S)..."},
};

constexpr MenuEntry kHelpMenu[] = {
    {Command, id::HelpContents, "使い方(&H)\tF1"},
    {Command, id::AppAbout, "バージョン情報 Kestrun(&A)..."},
};

constexpr MenuEntry kMenuBar[] = {
    {Popup, 0, "ファイル(&F)", kFileMenu},         {Popup, 0, "編集(&E)", kEditMenu},
    {Popup, 0, "ゲーム(&G)", kGameMenu},           {Popup, 0, "データベース(&B)", kDataBaseMenu},
    {Popup, 0, "ダウンロード(&D)", kDownloadMenu}, {Popup, 0, "設定(&O)", kSettingsMenu},
    {Popup, 0, "ヘルプ(&H)", kHelpMenu},
};

// 0 is taken by the separator, so no button can have command id 0.
constexpr int kToolbar[] = {
    id::FileNew,          id::FileOpen,           id::FileSave,
    kToolbarSeparator,    id::DataBaseManagement, id::DataAnalysis,
    id::NumberPrediction, id::PatternPrediction,  id::PredictionExtract,
    id::LineFilter,       kToolbarSeparator,      id::LedgerAdd,
    id::Ledger,           kToolbarSeparator,      id::ResultDownload,
    kToolbarSeparator,    id::MarkSheetPrint,     id::AppAbout,
};

// The "Ctrl+Z" after the tab in a menu text is only a label; the key itself is listed here, so
// change both together.
constexpr Accelerator kAccelerators[] = {
    {id::FileNew, 'N'}, {id::FileOpen, 'O'}, {id::FileSave, 'S'}, {id::EditUndo, 'Z'}, {id::EditRedo, 'Y'},
};

} // namespace

std::span<const MenuEntry> MainMenu()
{
    return kMenuBar;
}

std::span<const int> MainToolbar()
{
    return kToolbar;
}

std::span<const Accelerator> MainAccelerators()
{
    return kAccelerators;
}

} // namespace kestrun
