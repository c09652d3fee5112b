#pragma once

#include <QIconEngine>
#include <QSize>

#include <functional>

class QPainter;

namespace kestrun {

// Draws a picture in the coordinates of its design grid.
using PicturePainter = std::function<void(QPainter&)>;

// An icon drawn anew for every size and pixel ratio it is shown at, so that
// it stays sharp at any screen scale instead of being a small bitmap blown
// up. The design grid is scaled evenly to fit the size asked for and
// centred in it.
class PaintedIconEngine final : public QIconEngine
{
public:
    PaintedIconEngine(QSize designSize, PicturePainter paint);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;

private:
    QSize m_designSize;
    PicturePainter m_paint;
};

// The design drawn at `size` device pixels of ratio `devicePixelRatio`,
// antialiased on a transparent ground.
QPixmap PaintPicture(QSize designSize, const PicturePainter& paint, QSize size, qreal devicePixelRatio);

} // namespace kestrun
