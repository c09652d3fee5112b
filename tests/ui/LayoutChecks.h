#pragma once

#include <QRect>
#include <QStringList>

#include <span>

class QWidget;

namespace kestrun {

// Checks of a window's layout as it is drawn at the screen's pixel ratio:
// each finding is a line naming the control and what is wrong.

// Every label, check box, radio, push button, read-only field and group
// title of `form` whose text, as drawn in its font, leaves its control (or
// the part of it the style gives the text).
QStringList TextsOverflowing(const QWidget& form);

// Every title and label the charts shown in `form` (at any depth) cut
// short for want of room.
QStringList ChartTextsCut(const QWidget& form);

// A rectangle the form draws an outline round, in the form's coordinates;
// the edges given are those visible (a header strip may hide the top).
struct Outline {
    QRect rect;
    bool top = true;
    bool left = true;
    bool right = true;
    bool bottom = true;
};

// The frames the group boxes of `form` draw, from the style.
QList<Outline> GroupFrames(const QWidget& form);

// Every control of `form` that a visible edge of an outline runs through:
// for a text control, what it draws (its text and its check mark); for
// any other, its whole rectangle. A control round a whole outline (a group
// box round its frame) does not cross it.
QStringList ControlsCrossing(const QWidget& form, std::span<const Outline> outlines);

} // namespace kestrun
