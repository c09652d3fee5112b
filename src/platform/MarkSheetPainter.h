#pragma once

#include <QTransform>

#include <span>

#include "printing/MarkSheetLayout.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace kestrun {

// The sheet's units, 0.1 mm with y upwards and the origin at the top-left of
// the printable area, onto the device's pixels, whose origin is that corner.
QTransform MarkSheetTransform(const QPaintDevice& device);

// Draws a laid-out page: the marks as filled black rectangles and the index
// texts in the index font, each text's reference point the top-left corner of
// its character cell, turned with the text. `grid`, when given, is drawn
// faintly behind the marks.
void PaintMarkSheetPage(QPainter& painter, const MarkSheetPage& page, const IndexFont& font,
                        std::span<const MarkRect> grid = {});

// Draws the pages one per sheet of the device. False when the device cannot
// start the job or a page; what was drawn until then stays on the device.
bool PrintMarkSheetPages(QPagedPaintDevice& device, std::span<const MarkSheetPage> pages,
                         const IndexFont& font, std::span<const MarkRect> grid = {});

} // namespace kestrun
