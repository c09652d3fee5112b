#pragma once

#include <QColor>
#include <QWidget>

#include "resources/Palette.h"

namespace kestrun {

QColor ColorOf(Rgb rgb);

// Paints the widget's own background in the colour; with withTextArea the
// text area of edits and lists takes it too (the read-only fields),
// otherwise editable fields and check-box indicators keep the platform's
// colour.
void FillBackground(QWidget& widget, Rgb rgb, bool withTextArea = false);

} // namespace kestrun
