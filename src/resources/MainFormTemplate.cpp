/*
 * Lays out the main form from four hand-written areas and a computed grid of digit check boxes,
 * joined at compile time into one array in tab order. The template has the size and places of the
 * ナンバーズ4 form but also contains the ミニ controls, so one set of controls serves both games.
 * Numbers3FormPlaces gives the places that differ for ナンバーズ3. Up-down controls and radio groups
 * depend on their neighbours in the array, so entries can't be reordered freely.
 */
#include <array>
#include <cstddef>

#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

using enum ControlKind;

// Sets the number of grid columns, and with it the number of x values needed in kGridColumnX.
constexpr int kPositions = 4;
// Also the step between the first ids of neighbouring columns, so changing it renumbers the check
// boxes.
constexpr int kDigits = 10;
// Left edge of each column. With a width of 26 the last column ends at x = 135, inside the 数字 box,
// whose right edge is at 144.
constexpr int kGridColumnX[kPositions] = {20, 49, 80, 109};
// A ControlTemplate stores just the pointer to its text, so the captions are literals and not
// strings built in the loop.
constexpr const char* kDigitTexts[kDigits] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Check box id::FirstDigitCheck + position × 10 + digit: one column per
// position, digit d at y = 36 + 18 × d.
constexpr std::array<ControlTemplate, kPositions * kDigits> DigitGrid()
{
    std::array<ControlTemplate, kPositions * kDigits> grid{};
    for (int position = 0; position < kPositions; ++position) {
        for (int digit = 0; digit < kDigits; ++digit) {
            // Position 2 and digit 7 give index 27, so the check box has the id FirstDigitCheck +
            // 27 and stands at x = 80, y = 36 + 126 = 162. Code that turns an id back into a
            // position and a digit relies on this formula, as index / 10 and index % 10.
            const int index = position * kDigits + digit;
            grid[static_cast<std::size_t>(index)] = ControlTemplate{id::FirstDigitCheck + index,
                                                                    PushLikeCheckBox,
                                                                    kDigitTexts[digit],
                                                                    kGridColumnX[position],
                                                                    36 + 18 * digit,
                                                                    26,
                                                                    14};
        }
    }
    return grid;
}

// The 数字 box spans y = 20 to 220 and so encloses the grid, whose last row ends at 36 + 162 + 14 =
// 212.
constexpr ControlTemplate kCreationArea[] = {
    {id::CreationCaption, Text, "パターン作成", 12, 6, 56, 10},
    {id::Static, GroupBox, "数字", 12, 20, 132, 200},
};

// The play-type radios stand together, ahead of the K削減 check boxes that are drawn between them,
// because a radio group is a run of neighbouring entries. GroupStart on StraightRadio opens the
// group and GroupStart on KReductionBoxCheck closes it; a check box with that flag moved in
// between would split the radios into two groups. Each count edit must be followed at once by its
// up-down control.
constexpr ControlTemplate kOptionsArea[] = {
    {id::PlayTypeGroup, GroupBox, "申込タイプ", 152, 20, 68, 85},
    {id::StraightRadio, RadioButton, "ストレート", 160, 32, 56, 10, GroupStart},
    {id::BoxRadio, RadioButton, "ボックス", 160, 48, 56, 10},
    {id::SetRadio, RadioButton, "セット", 160, 76, 36, 10},
    {id::MiniRadio, RadioButton, "ミニ", 196, 76, 24, 10},
    {id::KReductionBoxCheck, CheckBox, "K削減", 170, 60, 46, 10, GroupStart},
    {id::KReductionSetCheck, CheckBox, "K削減", 170, 88, 46, 10},
    {id::ReductionGroup, GroupBox, "削減オプション", 224, 20, 80, 85},
    {id::ExcludeAllCheck, CheckBox, "オールは除外", 230, 30, 72, 10},
    {id::ExcludeTripleCheck, CheckBox, "トリプルは除外", 230, 45, 72, 10},
    {id::ExcludeDoubleDoubleCheck, CheckBox, "ダブルダブルは除外", 230, 60, 72, 10},
    {id::ExcludeDoubleCheck, CheckBox, "ダブルは除外", 230, 75, 72, 10},
    {id::ExcludeSingleCheck, CheckBox, "シングルは除外", 230, 90, 72, 10},
    {id::Static, GroupBox, "ランダム数字選択", 152, 108, 152, 64},
    {id::RandomThousandsLabel, Text, "千の位", 160, 120, 30, 8},
    {id::RandomThousandsCountEdit, Edit, "", 160, 132, 18, 12, DigitsOnly},
    {id::RandomThousandsUpDown, UpDown, "", 178, 132, 8, 12},
    {id::Static, Text, "個", 187, 134, 8, 8},
    {id::RandomThousandsButton, PushButton, "ランダム", 160, 150, 32, 14},
    {id::RandomHundredsLabel, Text, "百の位", 196, 120, 30, 8},
    {id::RandomHundredsCountEdit, Edit, "", 196, 132, 18, 12, DigitsOnly},
    {id::RandomHundredsUpDown, UpDown, "", 214, 132, 8, 12},
    {id::Static, Text, "個", 223, 134, 8, 8},
    {id::RandomHundredsButton, PushButton, "ランダム", 196, 150, 32, 14},
    {id::RandomTensLabel, Text, "十の位", 232, 120, 30, 8},
    {id::RandomTensCountEdit, Edit, "", 232, 132, 18, 12, DigitsOnly},
    {id::RandomTensUpDown, UpDown, "", 250, 132, 8, 12},
    {id::Static, Text, "個", 259, 134, 8, 8},
    {id::RandomTensButton, PushButton, "ランダム", 232, 150, 32, 14},
    {id::RandomOnesLabel, Text, "一の位", 268, 120, 30, 8},
    {id::RandomOnesCountEdit, Edit, "", 268, 132, 18, 12, DigitsOnly},
    {id::RandomOnesUpDown, UpDown, "", 286, 132, 8, 12},
    {id::RandomOnesUnit, Text, "個", 295, 134, 8, 8},
    {id::RandomOnesButton, PushButton, "ランダム", 268, 150, 32, 14},
    {id::Static, GroupBox, "状態", 152, 176, 82, 46},
    {id::StatusEdit, Edit, "", 160, 188, 68, 12, ReadOnly},
    {id::BusyPicture, Picture, "", 156, 204, 12, 12},
    {id::ProgressBar, ProgressBar, "", 174, 204, 54, 12},
    {id::AddModeCheck, CheckBox, "追加モード", 246, 177, 56, 10},
    {id::CreatePatternsButton, PushButton, "パターン作成", 240, 192, 60, 14},
    {id::StopButton, PushButton, "中止", 240, 208, 26, 14},
    {id::PatternResetButton, PushButton, "リセット", 268, 208, 32, 14},
};

// LinesDisplayRadio and ResultDisplayRadio form a group of their own, apart from the play types,
// and GroupStart on DeleteLineEdit ends it. The delete and extract edits each come right before
// their up-down control, which would otherwise attach to the wrong edit.
constexpr ControlTemplate kPatternArea[] = {
    {id::PatternCaption, Text, "パターン", 318, 6, 40, 10},
    {id::CountBeforeReductionEdit, Edit, "", 320, 20, 30, 12, ReadOnly},
    {id::Static, Text, "通り（削減前）", 352, 22, 48, 8},
    {id::Static, Text, "⇒", 326, 42, 10, 8},
    {id::CountAfterReductionEdit, Edit, "", 340, 40, 30, 12, ReadOnly},
    {id::Static, Text, "通り", 372, 42, 16, 8},
    {id::LinesDisplayRadio, RadioButton, "買い目", 320, 60, 34, 10, GroupStart},
    {id::ResultDisplayRadio, RadioButton, "結果", 358, 60, 30, 10},
    {id::LinesTextBox, RichEdit, "", 316, 72, 76, 100, ReadOnly | VerticalScroll},
    {id::DeleteLineEdit, Edit, "", 320, 176, 28, 12, DigitsOnly | GroupStart},
    {id::DeleteLineUpDown, UpDown, "", 348, 176, 8, 12},
    {id::Static, Text, "番", 358, 178, 10, 8},
    {id::DeleteLineButton, PushButton, "削除", 370, 176, 22, 12},
    {id::ExtractCountEdit, Edit, "", 320, 192, 28, 12, DigitsOnly},
    {id::ExtractCountUpDown, UpDown, "", 348, 192, 8, 12},
    {id::Static, Text, "口", 358, 194, 10, 8},
    {id::ExtractButton, PushButton, "抽出", 320, 208, 26, 14},
    {id::AxisExtractButton, PushButton, "軸数字抽出", 348, 208, 44, 14},
};

// Each row reads as prize × winning units = amount, at steps of 20 from y = 246. The prizes can be
// typed in, while the wins and amounts are read-only and left for the program to fill. The labels
// of the ミニ row have ids of their own instead of id::Static, so they can be addressed one by one
// along with its edits.
constexpr ControlTemplate kJudgingArea[] = {
    {id::JudgingCaption, Text, "結果判定", 12, 230, 40, 10},
    {id::Static, Text, "ストレート", 16, 248, 46, 8},
    {id::StraightPrizeEdit, Edit, "", 64, 246, 40, 12},
    {id::Static, Text, "円　×", 106, 248, 24, 8},
    {id::StraightWinsEdit, Edit, "", 132, 246, 24, 12, ReadOnly},
    {id::Static, Text, "口　＝", 158, 248, 28, 8},
    {id::StraightAmountEdit, Edit, "", 188, 246, 52, 12, ReadOnly},
    {id::Static, Text, "円", 242, 248, 10, 8},
    {id::Static, Text, "ボックス", 16, 268, 46, 8},
    {id::BoxPrizeEdit, Edit, "", 64, 266, 40, 12},
    {id::Static, Text, "円　×", 106, 268, 24, 8},
    {id::BoxWinsEdit, Edit, "", 132, 266, 24, 12, ReadOnly},
    {id::Static, Text, "口　＝", 158, 268, 28, 8},
    {id::BoxAmountEdit, Edit, "", 188, 266, 52, 12, ReadOnly},
    {id::Static, Text, "円", 242, 268, 10, 8},
    {id::Static, Text, "セットストレート", 16, 288, 46, 8},
    {id::SetStraightPrizeEdit, Edit, "", 64, 286, 40, 12},
    {id::Static, Text, "円　×", 106, 288, 24, 8},
    {id::SetStraightWinsEdit, Edit, "", 132, 286, 24, 12, ReadOnly},
    {id::Static, Text, "口　＝", 158, 288, 28, 8},
    {id::SetStraightAmountEdit, Edit, "", 188, 286, 52, 12, ReadOnly},
    {id::Static, Text, "円", 242, 288, 10, 8},
    {id::Static, Text, "セットボックス", 16, 308, 46, 8},
    {id::SetBoxPrizeEdit, Edit, "", 64, 306, 40, 12},
    {id::Static, Text, "円　×", 106, 308, 24, 8},
    {id::SetBoxWinsEdit, Edit, "", 132, 306, 24, 12, ReadOnly},
    {id::Static, Text, "口　＝", 158, 308, 28, 8},
    {id::SetBoxAmountEdit, Edit, "", 188, 306, 52, 12, ReadOnly},
    {id::Static, Text, "円", 242, 308, 10, 8},
    // Below the template's bottom: the ナンバーズ3 form grows by this row.
    {id::MiniRowLabel, Text, "ミニ", 16, 328, 46, 8},
    {id::MiniPrizeEdit, Edit, "", 64, 326, 40, 12},
    {id::MiniTimesLabel, Text, "円　×", 106, 328, 24, 8},
    {id::MiniWinsEdit, Edit, "", 132, 326, 24, 12, ReadOnly},
    {id::MiniEqualsLabel, Text, "口　＝", 158, 328, 28, 8},
    {id::MiniAmountEdit, Edit, "", 188, 326, 52, 12, ReadOnly},
    {id::MiniYenLabel, Text, "円", 242, 328, 10, 8},
    {id::Static, Text, "第", 258, 260, 8, 8},
    {id::DrawNumberEdit, Edit, "", 268, 258, 30, 12, DigitsOnly},
    {id::Static, Text, "回", 300, 260, 8, 8},
    {id::Static, Text, "当選数字：", 312, 260, 40, 8},
    {id::WinningNumberEdit, Edit, "", 352, 258, 30, 12, DigitsOnly},
    {id::JudgeButton, PushButton, "結果判定", 344, 286, 48, 14},
    {id::Static, Text, "合計", 258, 308, 16, 8},
    {id::TotalAmountEdit, Edit, "", 276, 306, 56, 12, ReadOnly},
    {id::Static, Text, "円", 334, 308, 8, 8},
    {id::JudgingResetButton, PushButton, "リセット", 344, 306, 48, 14},
};

// The ナンバーズ3 form's own places: the ミニ radio beside セット needs a
// wider play-type group, and its three classes fill the exclusion group from
// the top.
constexpr ControlPlace kNumbers3Places[] = {
    {id::PlayTypeGroup, 152, 20, 80, 85},      {id::MiniRadio, 200, 76, 28, 10},
    {id::ReductionGroup, 236, 20, 68, 85},     {id::ExcludeTripleCheck, 242, 30, 60, 10},
    {id::ExcludeDoubleCheck, 242, 45, 60, 10}, {id::ExcludeSingleCheck, 242, 60, 60, 10},
};

// In tab order: the creation area with its grid, the options, the pattern
// list, the judging area.
constexpr auto kControls = Concatenate(std::to_array(kCreationArea), DigitGrid(), std::to_array(kOptionsArea),
                                       std::to_array(kPatternArea), std::to_array(kJudgingArea));

} // namespace

// The height of 332 cuts through the ミニ row, whose edits run from y = 326 to 338, so a form that
// shows the row has to be made taller.
const DialogTemplate& MainFormTemplate()
{
    // Created on the first call and shared by later ones. The controls are a span into kControls,
    // not a copy.
    static const DialogTemplate form{
        id::MainForm, "", 404, 332, "MS UI Gothic", 9, kControls,
    };
    return form;
}

// Controls without an entry keep their place from the template. ExcludeTripleCheck moves to y = 30
// and ExcludeSingleCheck to y = 60, where ExcludeAllCheck and ExcludeDoubleDoubleCheck stand in
// the template, so those two have to be hidden when these places are applied. The play-type box
// then ends at x = 232 and the exclusion box starts at 236, keeping its right edge at 304.
std::span<const ControlPlace> Numbers3FormPlaces()
{
    return kNumbers3Places;
}

} // namespace kestrun
