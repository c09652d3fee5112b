// DialogResizing: letting a dialog built from a template change its size.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>

class QTableView;

#include <vector>

namespace kestrun {

// How far each edge of a control moves when its dialog is sized away from
// its template: a share of the change in width (left, right) or height (top,
// bottom). {0, 0, 1, 1} keeps the control's place and gives it all the new
// room; {0, 1, 0, 1} keeps it under everything that grows.
struct EdgeShares {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

struct ControlStretch {
    QWidget* control;
    EdgeShares shares;
};

// `laidOut` with each edge moved by its share of `growth`. Edges, not sizes,
// move: neighbours sharing an edge stay neighbours.
QRect MovedEdges(const QRect& laidOut, const EdgeShares& shares, QSize growth);

// The size `list` takes to show every column and row without scrolling.
QSize WholeTableSize(const QTableView& list);

// Keeps the controls laid out as the dialog is resized: each listed control
// moves its edges by their shares of the change from the size the dialog
// has now, the template's; the others stay where they are. The dialog may
// shrink to `minimum` and grow without limit; it opens grown to `preferred`
// (see GrowTo).
class DialogResizing final : public QObject
{
    Q_OBJECT

public:
    DialogResizing(QWidget& dialog, std::vector<ControlStretch> stretches, QSize minimum, QSize preferred);

    // Grows the dialog to `preferred` where the screen has the room, and
    // otherwise as far as it allows; a dialog already larger keeps its size.
    void GrowTo(QSize preferred);
    // The controls stand at their template places when the dialog is
    // `laidOut` large, from now on also its least size: for a form that
    // shows a row more below the others.
    void SetLaidOutSize(QSize laidOut);
    // How far the dialog is now from the size it was laid out at.
    QSize Growth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        EdgeShares shares;
        QRect laidOut; // at the template's size
    };

    void LayOut(QSize size) const;

    QWidget& m_dialog;
    QSize m_laidOutSize;
    std::vector<Placed> m_placed;
};

} // namespace kestrun
