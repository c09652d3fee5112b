/*
 * Draws the program's toolbar icons, program icon and busy frames with painter calls in small
 * fixed design grids. For a toolbar icon, ButtonPainter() picks the drawing function by command id
 * and a PaintedIconEngine keeps it, to run at whatever size is asked for later. Busy frames skip
 * the engine and are rendered at once by PaintPicture(). The drawing functions set the pens and
 * brushes they need and rely on the caller's scaling, so their coordinates, pen widths and font
 * sizes are all in grid units.
 */
#include "platform/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/Colors.h"
#include "platform/PaintedIconEngine.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

// The design grids the pictures are drawn on.
constexpr QSize kButtonSize(16, 15);
constexpr QSize kProgramIconSize(32, 32);
constexpr int kBusySize = 24;

// Outlines here and in the other button pictures mostly run on half coordinates: a pen one unit
// wide centred on 3.5 covers exactly 3 to 4, which is one whole pixel column at scale 1.
void PaintPage(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 13.5}, {3.5, 13.5}}));
    p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

void PaintFolder(QPainter& p)
{
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 214, 90));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 12.5}, {1.5, 12.5}}));
}

void PaintDisk(QPainter& p)
{
    p.setPen(QColor(0, 0, 96));
    p.setBrush(QColor(60, 90, 200));
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 6, 4));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 8.5, 8, 5));
}

// A cylinder built from overlapping shapes, so the order matters. The borderless rectangle comes
// after the lower ellipse to hide the body's bottom edge and the ellipse's upper arc, and the top
// ellipse comes last to cover the body's top edge.
void PaintDataBase(QPainter& p)
{
    p.setPen(QColor(0, 64, 0));
    p.setBrush(QColor(120, 200, 120));
    p.drawRect(QRectF(2.5, 3.5, 11, 8));
    p.drawEllipse(QRectF(2.5, 9.5, 11, 4));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(3, 4, 10, 8));
    p.setPen(QColor(0, 64, 0));
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
}

// Each bar's top and height add up to the base line at 13.5, as in 7.5 + 6, 3.5 + 10 and 5.5 + 8;
// change both together.
void PaintChart(QPainter& p)
{
    p.setPen(Qt::black);
    p.drawLine(QPointF(1.5, 13.5), QPointF(14.5, 13.5));
    p.setBrush(QColor(220, 60, 60));
    p.drawRect(QRectF(2.5, 7.5, 3, 6));
    p.setBrush(QColor(60, 140, 220));
    p.drawRect(QRectF(6.5, 3.5, 3, 10));
    p.setBrush(QColor(60, 180, 60));
    p.drawRect(QRectF(10.5, 5.5, 3, 8));
}

// The text is centred in the same rectangle as the circle. The font size is in grid units: at
// twice the grid size, 11 comes out as 22 pixels.
void PaintDigit(QPainter& p, QColor circle, const QString& digit)
{
    p.setPen(circle.darker());
    p.setBrush(circle);
    p.drawEllipse(QRectF(1.5, 1, 13, 13));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(1.5, 1, 13, 13), Qt::AlignCenter, digit);
}

void PaintPatternGrid(QPainter& p)
{
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Squares of 3.5 at steps of 4.5 leave gaps of 1. An even sum of row and column picks
            // the corners and the centre, so five squares are orange and four grey.
            p.setBrush((row + column) % 2 == 0 ? QColor(200, 80, 0) : QColor(160, 160, 160));
            p.drawRect(QRectF(1.5 + 4.5 * column, 1 + 4.5 * row, 3.5, 3.5));
        }
    }
}

void PaintFunnel(QPainter& p)
{
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(150, 170, 255));
    p.drawPolygon(QPolygonF({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 13.5}, {6.5, 13.5}, {6.5, 8.5}}));
}

// A sieve: a bowl with a mesh of holes.
void PaintSieve(QPainter& p)
{
    p.setPen(QColor(96, 48, 0));
    p.setBrush(QColor(240, 200, 120));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Half a turn from
    // 180° is the lower half of the ellipse, whose centre is at y = 4, so the flat rim lies there.
    p.drawChord(QRectF(1.5, -3.5, 13, 15), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 48, 0));
    for (const QPointF hole :
         {QPointF(5, 6), QPointF(8, 6), QPointF(11, 6), QPointF(6.5, 8.5), QPointF(9.5, 8.5)}) {
        p.drawEllipse(hole, 0.9, 0.9);
    }
    p.setBrush(QColor(220, 60, 60));
    p.drawEllipse(QPointF(8, 13.5), 1.2, 1.2);
}

void PaintDownload(QPainter& p)
{
    p.setPen(QColor(0, 80, 0));
    p.setBrush(QColor(40, 170, 40));
    p.drawPolygon(
        QPolygonF({{5.5, 1.5}, {10.5, 1.5}, {10.5, 6.5}, {13.5, 6.5}, {8, 12.5}, {2.5, 6.5}, {5.5, 6.5}}));
    p.setPen(Qt::black);
    p.drawLine(QPointF(2, 13.5), QPointF(14, 13.5));
}

void PaintPrinter(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 3));
}

// A ticket: a slip with a row of marks.
void PaintTicket(QPainter& p)
{
    p.setPen(QColor(96, 64, 0));
    p.setBrush(QColor(255, 240, 200));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int mark = 0; mark < 3; ++mark) {
        p.drawRect(QRectF(3.5 + 3.5 * mark, 6, 2, 2));
    }
}

// A ticket with a green plus: adding the plan to the ledger.
void PaintTicketAdd(QPainter& p)
{
    // The ticket goes first, since the plus overlaps its lower right corner.
    PaintTicket(p);
    p.setPen(QPen(QColor(0, 140, 0), 2));
    p.drawLine(QPointF(12, 8.5), QPointF(12, 14.5));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
}

// A ledger: a book with ruled lines and a yen sign's bars.
void PaintLedgerBook(QPainter& p)
{
    p.setPen(QColor(0, 48, 96));
    p.setBrush(QColor(90, 140, 210));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 2.5, 8, 11));
    p.setPen(QColor(120, 120, 120));
    for (int line = 0; line < 4; ++line) {
        // The four lines fall at y = 5, 7.5, 10 and 12.5, inside the white page that ends at 13.5.
        p.drawLine(QPointF(5.5, 5 + 2.5 * line), QPointF(11.5, 5 + 2.5 * line));
    }
}

// Plain functions convert to PicturePainter directly; the two digit pictures need a lambda to bind
// their colour and text. An unknown id gives an empty function, which must be tested before use
// because calling it throws.
PicturePainter ButtonPainter(int commandId)
{
    switch (commandId) {
    case id::FileNew:
        return PaintPage;
    case id::FileOpen:
        return PaintFolder;
    case id::FileSave:
        return PaintDisk;
    case id::DataBaseManagement:
        return PaintDataBase;
    case id::DataAnalysis:
        return PaintChart;
    case id::NumberPrediction:
        return [](QPainter& p) { PaintDigit(p, QColor(230, 120, 0), QStringLiteral("4")); };
    case id::PatternPrediction:
        return PaintPatternGrid;
    case id::PredictionExtract:
        return PaintFunnel;
    case id::LineFilter:
        return PaintSieve;
    case id::LedgerAdd:
        return PaintTicketAdd;
    case id::Ledger:
        return PaintLedgerBook;
    case id::ResultDownload:
        return PaintDownload;
    case id::MarkSheetPrint:
        return PaintPrinter;
    case id::AppAbout:
        return [](QPainter& p) { PaintDigit(p, QColor(40, 80, 200), QStringLiteral("?")); };
    default:
        return {};
    }
}

// An orange card with a row of mark-sheet marks and the digit 4.
void PaintProgramIcon(QPainter& p)
{
    p.setPen(QPen(QColor(128, 64, 0), 1.5));
    p.setBrush(ColorOf(kMainViewBackground));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorOf(kTextBackground));
    p.drawRect(QRectF(5, 5, 22, 7));
    p.setBrush(Qt::black);
    for (int mark = 0; mark < 4; ++mark) {
        // Marks start at x = 7, 12, 17 and 22, leaving 2 units free at both ends of the strip from
        // 5 to 27.
        p.drawRect(QRectF(7 + 5 * mark, 7, 3, 3));
    }
    p.setPen(QColor(128, 32, 0));
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 12, 32, 18), Qt::AlignCenter, QStringLiteral("4"));
}

// Three arcs round a circle; frame n shows arc n lit.
void PaintBusyFrame(QPainter& p, int lit)
{
    // The ring's inset of 3 leaves room for the outer half of the pen, 2 units, so the stroke
    // stays within the 24-unit grid.
    const QRectF ring(3, 3, kBusySize - 6, kBusySize - 6);
    for (int arc = 0; arc < 3; ++arc) {
        p.setPen(
            QPen(arc == lit ? QColor(230, 80, 0) : QColor(190, 190, 190), 4, Qt::SolidLine, Qt::FlatCap));
        // Negative spans run clockwise. Arc 0 goes from 80° to -20°, arc 1 from -40° to -140° and
        // arc 2 from -160° to -260°, with gaps of 20° between them. The flat cap keeps those gaps
        // open, as Qt's default square cap would reach into them.
        p.drawArc(ring, (90 - 120 * arc) * 16 - 10 * 16, -100 * 16);
    }
}

} // namespace

QIcon ToolbarIcon(int commandId)
{
    auto painter = ButtonPainter(commandId);
    if (!painter) {
        return {};
    }
    // QIcon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(kButtonSize, std::move(painter)));
}

QIcon ProgramIcon()
{
    return QIcon(new PaintedIconEngine(kProgramIconSize, PaintProgramIcon));
}

QPixmap BusyFrame(int bitmapId, qreal devicePixelRatio)
{
    // Any id other than the first two lights the third arc.
    const int lit = bitmapId == id::BusyFrame0 ? 0 : bitmapId == id::BusyFrame1 ? 1 : 2;
    const QSize design(kBusySize, kBusySize);
    // At ratio 1.5 the pixmap has 36 × 36 pixels and carries the ratio, so it still measures 24 ×
    // 24 logical pixels.
    return PaintPicture(
        design, [lit](QPainter& p) { PaintBusyFrame(p, lit); }, design * devicePixelRatio, devicePixelRatio);
}

} // namespace kestrun
