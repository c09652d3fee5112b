#pragma once

#include <QIcon>
#include <QPixmap>

namespace kestrun {

// The program's own pictures, drawn rather than loaded: the toolbar button
// images (16 × 15), the program icon and the busy-picture frames (24 × 24).

// The button image of a toolbar command; a null icon for any other id.
QIcon ToolbarIcon(int commandId);
QIcon ProgramIcon();
// Bitmap 133, 147 or 148.
QPixmap BusyFrame(int bitmapId);

} // namespace kestrun
