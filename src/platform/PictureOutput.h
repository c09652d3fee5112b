#pragma once

#include <QImage>

class QWidget;

namespace kestrun {

class Prompter;

// The one way a window hands a picture it shows (a chart) to the player: as
// a PNG file or on paper, drawn as the widget draws itself on screen.

// The widget drawn into an image at its device pixels, as sharp as the
// screen shows it: its size in logical pixels times the screen's pixel
// ratio, which the image carries.
QImage WidgetPicture(QWidget& picture);

// Asks for a file through the save dialog (which asks before it overwrites)
// and writes the picture there as PNG, replacing the file only once all of
// it is written; a failure is shown as a warning.
void SavePicturePng(QWidget& parent, Prompter& prompter, QWidget& picture);

// Prints the picture on the printer the print dialog sets up, as large as
// the page allows without changing its proportions.
void PrintPicture(QWidget& parent, Prompter& prompter, QWidget& picture);

} // namespace kestrun
