/*
 * Keeps a design size and a drawing callback, and turns them into pixmaps on demand. paint() and
 * pixmap() both go through scaledPixmap(), which has PaintPicture() run the callback on a
 * transparent pixmap and then lets the style alter it for disabled or selected icons. No result is
 * cached, so the callback runs again for each request and has to be repeatable.
 */
#include "platform/PaintedIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace kestrun {

PaintedIconEngine::PaintedIconEngine(QSize designSize, PicturePainter paint)
    : m_designSize(designSize), m_paint(std::move(paint))
{
}

void PaintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // A 16 × 16 rect on a screen of ratio 1.5 asks for 24 × 24 pixels; the ratio set on the result
    // brings it back to 16 × 16 logical pixels when drawn.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), picture);
}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

// `size` is in device pixels; QIcon sets the pixel ratio on what it gets.
QPixmap PaintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal)
{
    const QPixmap picture = PaintPicture(m_designSize, m_paint, size, 1.0);
    if (mode == QIcon::Normal || mode == QIcon::Active) {
        return picture;
    }
    // Disabled and selected pictures look as the style makes them of any
    // other icon.
    QStyleOption option;
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
}

QIconEngine* PaintedIconEngine::clone() const
{
    return new PaintedIconEngine(m_designSize, m_paint);
}

QPixmap PaintPicture(QSize designSize, const PicturePainter& paint, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    // A painter cannot begin on a null pixmap, so an empty size leaves before one is made.
    if (size.isEmpty()) {
        return pixmap;
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The smaller ratio wins, so nothing is cut off: a 16 × 15 design in 32 × 32 gets min(2, 2.13)
    // = 2, fills 32 × 30 and is moved down by 1.
    const qreal scale = std::min(static_cast<qreal>(size.width()) / designSize.width(),
                                 static_cast<qreal>(size.height()) / designSize.height());
    painter.translate((size.width() - designSize.width() * scale) / 2,
                      (size.height() - designSize.height() * scale) / 2);
    painter.scale(scale, scale);
    paint(painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace kestrun
