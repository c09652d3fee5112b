#include "platform/MarkSheetPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include "core/text/Sjis.h"

namespace kestrun {
namespace {

constexpr qreal kUnitsPerInch = 254.0;
// The index font is made this large and scaled down to its cell height, so
// the cell comes out exact rather than rounded to a whole pixel size.
constexpr int kReferencePixelSize = 1000;
const QColor kGridColor(0, 0, 0, 40);

QRectF MarkArea(const MarkRect& mark)
{
    return QRectF(QPointF(mark.left, mark.top), QPointF(mark.right, mark.bottom)).normalized();
}

void FillMarks(QPainter& painter, std::span<const MarkRect> marks, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const MarkRect& mark : marks) {
        painter.drawRect(MarkArea(mark));
    }
}

// The font's height is its character cell, ascent plus descent, not its em.
class IndexTextPainter
{
public:
    IndexTextPainter(const QPainter& painter, const IndexFont& font) : m_font(QString::fromUtf8(font.face))
    {
        m_font.setPixelSize(kReferencePixelSize);
        m_font.setWeight(QFont::Normal);
        m_font.setStyleStrategy(QFont::PreferOutline);
        const QFontMetricsF metrics(m_font, painter.device());
        m_ascent = metrics.ascent();
        m_scale = font.height / (metrics.ascent() + metrics.descent());
        m_degrees = font.escapement / 10.0;
    }

    void Draw(QPainter& painter, const IndexText& text) const
    {
        const QTransform sheet = painter.worldTransform();
        painter.save();
        // Turned counter-clockwise on the sheet; the sheet's y runs upwards,
        // the text's own y downwards from the top of its cell.
        QTransform cell;
        cell.translate(text.x, text.y);
        cell.rotate(m_degrees);
        cell.scale(m_scale, -m_scale);
        painter.setWorldTransform(cell * sheet);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, m_ascent), QString::fromUtf8(Utf8Of(text.text).bytes));
        painter.restore();
    }

private:
    QFont m_font;
    qreal m_ascent = 0;
    qreal m_scale = 1;
    qreal m_degrees = 0;
};

} // namespace

QTransform MarkSheetTransform(const QPaintDevice& device)
{
    return QTransform::fromScale(device.logicalDpiX() / kUnitsPerInch, -device.logicalDpiY() / kUnitsPerInch);
}

void PaintMarkSheetPage(QPainter& painter, const MarkSheetPage& page, const IndexFont& font,
                        std::span<const MarkRect> grid)
{
    painter.save();
    painter.setWorldTransform(MarkSheetTransform(*painter.device()));
    FillMarks(painter, grid, kGridColor);
    FillMarks(painter, page.marks, Qt::black);
    const IndexTextPainter texts(painter, font);
    for (const IndexText& text : page.index) {
        texts.Draw(painter, text);
    }
    painter.restore();
}

bool PrintMarkSheetPages(QPagedPaintDevice& device, std::span<const MarkSheetPage> pages,
                         const IndexFont& font, std::span<const MarkRect> grid)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            return false;
        }
        PaintMarkSheetPage(painter, pages[i], font, grid);
    }
    return painter.end();
}

} // namespace kestrun
