#pragma once

#include <QIcon>
#include <QPixmap>

namespace kestrun {

// The program's own pictures, drawn rather than loaded, at whatever size and
// screen scale they are shown: the toolbar button images (designed on
// 16 × 15), the program icon (32 × 32) and the busy-picture frames (24 × 24).

// The button image of a toolbar command; a null icon for any other id.
QIcon ToolbarIcon(int commandId);
QIcon ProgramIcon();
// id::BusyFrame0, id::BusyFrame1 or id::BusyFrame2, 24 × 24 logical pixels drawn for a screen of the
// given pixel ratio.
QPixmap BusyFrame(int bitmapId, qreal devicePixelRatio);

} // namespace kestrun
