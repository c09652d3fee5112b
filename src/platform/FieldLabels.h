// FieldLabels: what a screen reader says for a dialog's fields.
#pragma once

#include <span>

#include "resources/DialogTemplate.h"

class QWidget;

namespace kestrun {

// A control as the builder made it from its template entry.
struct BuiltControl {
    QWidget* widget;
    ControlKind kind;
};

// Names every field without a text of its own after what a reader takes
// for its caption. A field of one line (edit, drop-down list, progress bar):
// the static text, check box or radio button just above it, else the one
// just before it on its line, else the unit text just after it. A list or
// a text area: the caption just above it. Either, without one: the title of
// the group box round it, when it is the group's only field. A static text
// before the field becomes its buddy. "第" before a field names a draw number
// ("開催回"); "～" before one, the upper end of the field before the "～".
void NameFieldsFromLabels(std::span<const BuiltControl> controls);

} // namespace kestrun
