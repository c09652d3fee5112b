// CNumbersDemehyouDialog: the draw table (id::DrawTableDialog).
#pragma once

#include <QDialog>

#include "database/NumbersDataBase.h"

namespace kestrun {

// The draw table (id::DrawTableDialog): for each position of the history's
// game a list of every draw, oldest first, with "●" under the digit drawn
// there, so the user can follow each position's digit from draw to draw;
// ナンバーズ3's three lists stand side by side under a title that names it. It shows the history as it was
// when it opened and changes nothing. Esc, Enter and the close box all close it, and closing tells the
// analysis window (WM_DRAW_TABLE_CLOSED) before the window goes.
class CNumbersDemehyouDialog final : public QDialog
{
    Q_OBJECT

public:
    // Copies the draw lists of `history`; the statistics are not needed.
    CNumbersDemehyouDialog(QWidget* owner, const CNumbersDataBase& history);

    void done(int result) override;

signals:
    // WM_DRAW_TABLE_CLOSED.
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The list of the game's position.
    int ListOf(int position) const;
    void LayOutNumbers3();
    void ScrollTogether();

    CNumbersDataBase m_draws; // read by the lists' models, children of the window
    bool m_closed = false;
};

} // namespace kestrun
