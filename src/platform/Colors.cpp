#include "platform/Colors.h"

#include <QPalette>
#include <QStyle>

namespace kestrun {

QColor ColorOf(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void FillBackground(QWidget& widget, Rgb rgb, bool withTextArea)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ColorOf(rgb));
    // Check boxes and radios fill with their Button role, not Window.
    palette.setColor(widget.backgroundRole(), ColorOf(rgb));
    if (withTextArea) {
        palette.setColor(QPalette::Base, ColorOf(rgb));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    // Style-sheet colours that name the palette are taken when the widget is
    // polished; polish it again so they follow.
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
}

} // namespace kestrun
