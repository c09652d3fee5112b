/*
 * Describes the data analysis window as constant data: a table of controls in tab order, wrapped
 * with caption, size and font in one DialogTemplate. The position lists stand in a column at the
 * left, the draws and the range to analyse at the right, and the summary, progress and file
 * buttons below. A shorter table gives the places the ナンバーズ3 form uses instead, tied to the
 * controls by id.
 */
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// StartDrawUpDown has to stay directly after StartDrawEdit, because an up-down control attaches
// itself to the edit built just before it.
const ControlTemplate kControls[] = {
    {id::Static, ControlKind::Text, "分析結果：", 12, 12, 32, 8},
    {id::analysis::ThousandsList, ControlKind::ListView, "", 12, 24, 246, 66},
    {id::analysis::HundredsList, ControlKind::ListView, "", 12, 96, 246, 66},
    {id::analysis::TensList, ControlKind::ListView, "", 12, 168, 246, 66},
    {id::analysis::OnesList, ControlKind::ListView, "", 12, 240, 246, 66},
    {id::Static, ControlKind::Text, "当選数字：", 270, 12, 32, 8},
    {id::analysis::DrawList, ControlKind::ListView, "", 270, 24, 90, 144},
    {id::analysis::ChartsButton, ControlKind::PushButton, "グラフ", 270, 174, 38, 14},
    {id::analysis::DrawTableButton, ControlKind::PushButton, "出目表", 312, 174, 50, 14},
    {id::Static, ControlKind::Text, "分析の対象：", 270, 198, 38, 8},
    {id::Static, ControlKind::Text, "第", 270, 213, 8, 8},
    {id::analysis::StartDrawEdit, ControlKind::Edit, "", 282, 210, 36, 14, DigitsOnly | RightAligned},
    {id::analysis::StartDrawUpDown, ControlKind::UpDown, "", 306, 216, 10, 14, RightAligned},
    {id::Static, ControlKind::Text, "回", 325, 213, 8, 8},
    {id::Static, ControlKind::Text, "から現在までの結果", 306, 228, 55, 8},
    {id::analysis::AnalyseButton, ControlKind::PushButton, "分析", 312, 240, 50, 14},
    {id::Static, ControlKind::GroupBox, "", 270, 258, 90, 54},
    {id::Static, ControlKind::Text, "ソフトは予想時に", 282, 270, 47, 8},
    {id::Static, ControlKind::Text, "この分析結果を使用して", 282, 282, 68, 8},
    {id::Static, ControlKind::Text, "予想します。", 282, 294, 35, 8},
    // The program's own: how the rates stand beside fair draws, a sentence
    // per kind of rate; the list of them scrolls.
    {id::analysis::ChanceSummary, ControlKind::RichEdit, "", 12, 312, 348, 30, ReadOnly},
    {id::Static, ControlKind::GroupBox, "進行状況", 12, 344, 72, 30},
    {id::ProgressBar, ControlKind::ProgressBar, "", 18, 356, 60, 12},
    {id::analysis::TextFileButton, ControlKind::PushButton, "テキストファイル", 156, 356, 50, 14},
    {id::analysis::CsvFileButton, ControlKind::PushButton, "CSVファイル", 210, 356, 50, 14},
    {id::Cancel, ControlKind::DefaultPushButton, "終了", 312, 356, 50, 14},
};

// Holds a span over kControls, not a copy, so that table must live as long as this template does.
const DialogTemplate kTemplate{
    id::AnalysisDialog, "データ分析", 371, 380, "MS UI Gothic", 9, kControls,
};

// ナンバーズ3's three position lists share the four lists' room.
constexpr ControlPlace kNumbers3Places[] = {
    {id::analysis::HundredsList, 12, 24, 246, 90},
    {id::analysis::TensList, 12, 120, 246, 90},
    {id::analysis::OnesList, 12, 216, 246, 90},
};

} // namespace

const DialogTemplate& AnalysisDialogTemplate()
{
    return kTemplate;
}

// The thousands list has no entry, so the caller has to hide it: the hundreds list moves up to its
// y of 24. Three heights of 90 with two gaps of 6 make 282, as do four heights of 66 with three
// gaps, so both forms end their lists at y = 306.
std::span<const ControlPlace> AnalysisNumbers3Places()
{
    return kNumbers3Places;
}

} // namespace kestrun
