// AccessibleRole: what a widget is to a screen reader, where its class says
// nothing.
#pragma once

#include <QAccessible>

class QWidget;

namespace kestrun {

// Makes the widget read as `role` (a chart, a picture) rather than as a
// bare client area; its name and description stay its own. Call before the
// widget is first shown.
void ReadAsRole(QWidget& widget, QAccessible::Role role);

} // namespace kestrun
