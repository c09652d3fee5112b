/*
 * Renders a widget either into an image that is saved as PNG or straight onto a printer. Both
 * outputs call the widget's own render(), so they follow its present size, and questions and
 * warnings go through the prompter.
 */
#include "platform/PictureOutput.h"

#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>

#include "core/text/Sjis.h"
#include "platform/FileFilter.h"
#include "platform/PrinterChoice.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"

namespace kestrun {

namespace {

bool WritePng(const QImage& image, const QString& path)
{
    // QSaveFile writes to a temporary file until commit(). A failed open or encode skips the
    // commit, and an existing file at the path stays as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

} // namespace

QImage WidgetPicture(QWidget& picture)
{
    const qreal ratio = picture.devicePixelRatioF();
    // A 400 × 300 widget at ratio 1.5 gives 600 × 450 pixels. The ratio is set before the painter
    // begins, so render() can work in logical coordinates and still fill the image.
    QImage image(picture.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.render(&painter);
    return image;
}

void SavePicturePng(QWidget& parent, Prompter& prompter, QWidget& picture)
{
    const auto chosen = prompter.AskSaveFileName(
        &parent, QtFileFilter(QStringLiteral("PNGファイル(*.png)|*.png||")), QString());
    if (!chosen) {
        return;
    }
    if (!WritePng(WidgetPicture(picture), WithDefaultSuffix(*chosen, QStringLiteral("png")))) {
        prompter.Warn(&parent, Sjis("エラーが発生しました。"));
    }
}

void PrintPicture(QWidget& parent, Prompter& prompter, QWidget& picture)
{
    // The scale below divides by both sides.
    if (picture.width() <= 0 || picture.height() <= 0) {
        return;
    }
    PrintOnChosenPrinter(parent, prompter, [&picture](QPrinter& printer) {
        QPainter painter(&printer);
        const QRect page = painter.viewport();
        // An 800 × 600 widget on a 4000 × 6000 page gets min(5, 10) = 5 and covers 4000 × 3000
        // from the top-left corner.
        const double scale = std::min(static_cast<double>(page.width()) / picture.width(),
                                      static_cast<double>(page.height()) / picture.height());
        painter.scale(scale, scale);
        picture.render(&painter);
    });
}

} // namespace kestrun
