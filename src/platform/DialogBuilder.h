#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

#include <span>

#include "resources/DialogTemplate.h"

namespace kestrun {

// Dialog units of a font: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its character
// height, as the templates were laid out.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int averageCharWidth, int charHeight);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
    // A rectangle laid out in pixels for `layoutUnits`, moved and sized in
    // proportion to these units: for what a form paints beside its controls.
    QRect Rescale(const QRect& pixels, const DialogUnits& layoutUnits) const;

private:
    int m_averageCharWidth;
    int m_charHeight;
};

// The template's font, falling back to a Japanese font where its own family
// is missing, grown with the desktop's font when the user chose a larger one
// than the templates' usual 9 points.
QFont DialogFont(const DialogTemplate& dialogTemplate);

// Makes the template's controls as children of `dialog`, sizes the dialog
// and gives it the template's font and caption. Every control carries its
// identifier (see ControlIdOf).
void BuildDialog(const DialogTemplate& dialogTemplate, QWidget& dialog);

// Puts `control`, made by the window's code, where the template keeps the
// place `place` for it: its rectangle and its turn in the tab chain.
void TakeTemplatePlace(QWidget& place, QWidget& control);

// Moves the dialog's controls to the places given, in dialog units of the
// dialog's font.
void PlaceControls(QWidget& dialog, std::span<const ControlPlace> places);

// The identifier a built control carries; id::Static for anything else.
int ControlIdOf(const QObject& control);
// The first control of the dialog with the identifier, or nullptr.
QWidget* FindControl(const QWidget& dialog, int id);

template <class Widget> Widget* Control(const QWidget& dialog, int id)
{
    return qobject_cast<Widget*>(FindControl(dialog, id));
}

} // namespace kestrun
