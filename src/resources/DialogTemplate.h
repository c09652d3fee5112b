#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "core/Game.h"

namespace kestrun {

// What kind of control a template entry makes, as the resource script names
// them.
enum class ControlKind {
    Text, // left-aligned static text
    GroupBox,
    PushButton,
    DefaultPushButton,
    CheckBox,
    PushLikeCheckBox, // a check box drawn as a push button that stays pressed
    RadioButton,
    Edit,
    UpDown, // attaches itself to the edit built just before it
    ProgressBar,
    Picture,  // a static bitmap
    Icon,     // the program icon
    RichEdit, // multi-line text area
    ListView, // report-style list: rows of columns, full-row selection, grid lines
    ComboBox, // a drop-down list to choose one entry from, without typing
};

// Style bits of a control.
enum ControlStyle : unsigned {
    NoStyle = 0,
    ReadOnly = 1u << 0,
    DigitsOnly = 1u << 1,
    GroupStart = 1u << 2, // starts a new group of radio buttons
    VerticalScroll = 1u << 3,
    RightAligned = 1u << 4, // an edit's text stands at its right end; an up-down control sits
                            // inside its buddy's right end, narrowing the edit by its own width
    WordWrap = 1u << 5,     // a text of several lines, broken at the control's width
};

// One control: identifier, kind, text (UTF-8), and position and size in
// dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    unsigned style = NoStyle;
};

// One dialog, as a resource script describes it: caption (UTF-8), size in
// dialog units, font, and its controls in tab order.
struct DialogTemplate {
    int id;
    const char* caption;
    int width;
    int height;
    const char* fontFamily;
    int fontPoints;
    std::span<const ControlTemplate> controls;
};

// The controls of several parts of a template, in the order given.
template <std::size_t... Sizes> constexpr auto Concatenate(const std::array<ControlTemplate, Sizes>&... parts)
{
    std::array<ControlTemplate, (Sizes + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return all;
}

// A control's place in dialog units, where one form of the template puts it
// away from the template's own.
struct ControlPlace {
    int id;
    int x;
    int y;
    int width;
    int height;
};

// The main form is laid out for ナンバーズ4; the ナンバーズ3 form moves the
// controls these places name.
const DialogTemplate& MainFormTemplate();
std::span<const ControlPlace> Numbers3FormPlaces();
const DialogTemplate& AboutBoxTemplate();
const DialogTemplate& AxisDigitDialogTemplate();
const DialogTemplate& ResultsServerDialogTemplate();
const DialogTemplate& DataBaseDialogTemplate();
const DialogTemplate& AnalysisDialogTemplate();
// The analysis window of ナンバーズ3 hides the thousands list and lays its
// three lists over the room of four.
std::span<const ControlPlace> AnalysisNumbers3Places();
const DialogTemplate& BackTestDialogTemplate();
// The game's form: ナンバーズ3's has counts for 百 十 一, the ミニ radio and
// a ミニ stand-in prize.
const DialogTemplate& BackTestDialogTemplateOf(Game game);
const DialogTemplate& DrawTableDialogTemplate();
// The draw table of ナンバーズ3 hides the thousands list and its label and
// stands its three lists side by side; the window widens to hold them.
std::span<const ControlPlace> DrawTableNumbers3Places();
const DialogTemplate& HistoryImportDialogTemplate();
const DialogTemplate& LineFilterDialogTemplate();
const DialogTemplate& NumberPredictionDialogTemplate();
const DialogTemplate& PatternPredictionDialogTemplate();
// The game's form of the two: ナンバーズ3's has a count per position of
// 百 十 一, in the first columns and with the controls of the first positions.
const DialogTemplate& NumberPredictionDialogTemplateOf(Game game);
const DialogTemplate& PatternPredictionDialogTemplateOf(Game game);
const DialogTemplate& PredictionExtractDialogTemplate();
const DialogTemplate& PrintSettingDialogTemplate();
const DialogTemplate& LedgerDialogTemplate();
const DialogTemplate& PurchaseDialogTemplate();
const DialogTemplate& PayoutTrendsDialogTemplate();

} // namespace kestrun
